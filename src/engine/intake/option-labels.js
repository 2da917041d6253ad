// How the intake's equipment types and symptoms read wherever a diagnosis
// or a stored intervention names them.
export const TIPO_LABELS = Object.freeze({
  cottura: 'Cottura / Forni',
  lavaggio: 'Lavaggio',
  freddo: 'Freddo / Ghiaccio',
  bevande: 'Caffe / Beverage',
  horeca: 'HoReCa / Apparecchiature',
});

export const SINTOMO_LABELS = Object.freeze({
  blocco: 'Non parte / si ferma',
  anomalia: 'Risultato scadente',
  allarme: 'Allarme / errore',
  caldo: 'Caldo / odore / perdite',
  acqua: 'Acqua / Idraulica',
  sicurezza: 'Blocco sicurezza / gas',
});
