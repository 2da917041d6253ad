// Built-in hypotheses for when the knowledge base yields nothing for the
// context: a few common causes per equipment type and symptom, each with
// three field checks in a safe order (look first, measure live only with
// insulated probes, open up only with the supply isolated).

import { languageState } from '../../base/language.js';
import { FAULT_TREE_STATICO_EN } from './static-fallback-en.js';

// Each check is [azione, strumento, valore_atteso, valore_anomalo].
export const FAULT_TREE_STATICO = {
  cottura: {
    blocco: [
      {
        causa: 'Mancata accensione gas — centralina fiamma, scintilla o valvola gas in blocco',
        probabilita: 'alta',
        condizioni: ['Forno o bruciatore non si accende', 'Display mostra errore accensione o perdita fiamma'],
        verifica: [
          ['Verifica che il rubinetto gas generale sia aperto e che altri apparecchi gas funzionino', 'Visivo',
            'Gas disponibile in cucina', 'Gas assente o valvola generale chiusa'],
          ["Resetta l'allarme e osserva il ciclo: senti scintilla e avverti odore di gas al bruciatore?", 'Visivo / uditivo',
            'Scintilla regolare e apertura valvola gas', 'Nessuna scintilla, nessun gas o fiamma che si spegne subito'],
          ['Controlla candeletta di accensione/ionizzazione, cavo HT e tensione alla bobina valvola gas', 'Visivo + multimetro',
            'Ceramica integra, scintilla viva, tensione presente alla valvola',
            'Candeletta sporca/rotta, cavo a massa o valvola alimentata ma chiusa'],
        ],
        esclusione: 'Se il forno e elettrico e il gas non e coinvolto, passa alle ipotesi di riscaldamento elettrico.',
      },
      {
        causa: 'Riscaldamento elettrico assente — resistenza interrotta o SSR/contattore guasto',
        probabilita: 'alta',
        condizioni: ['Forno elettrico acceso, display e ventola funzionano ma la camera non scalda',
          'Temperatura camera ferma o in lento calo durante il ciclo'],
        verifica: [
          ["Verifica a quadro che l'interruttore del forno sia armato e misura con puntali isolati la tensione in morsettiera",
            'Multimetro', '400V tra le fasi e 230V fase-neutro (±10%)', 'Fase mancante, fusibile interrotto o interruttore intervenuto'],
          ["In richiesta di calore misura l'assorbimento su ogni fase delle resistenze", 'Pinza amperometrica',
            'Corrente presente ed equilibrata sulle fasi, coerente con la potenza di targa',
            'Corrente nulla o molto piu bassa su una o piu fasi'],
          ["Togli tensione, verifica l'assenza di tensione, scollega le resistenze e misurane resistenza e isolamento verso massa",
            'Multimetro + megaohmmetro', 'Resistenza coerente con la potenza (es. 3 kW a 230V circa 18 Ω), isolamento oltre 2 MΩ',
            'Resistenza interrotta (OL) o isolamento verso massa sotto 1 MΩ'],
        ],
        esclusione: "Se l'assorbimento delle resistenze e regolare su tutte le fasi, il riscaldamento elettrico funziona: cerca nella regolazione o nella sonda.",
      },
      {
        causa: 'Catena sicurezza forno aperta — micro porta, termostato sicurezza o reset manuale non rientrati',
        probabilita: 'media',
        condizioni: ['Il forno non avvia il ciclo o si ferma con allarme porta o sovratemperatura',
          'Il blocco compare dopo una sovratemperatura o un urto alla porta'],
        verifica: [
          ['Apri e chiudi la porta osservando a display lo stato porta e lo scatto del micro', 'Visivo',
            'Porta chiusa riconosciuta a display', 'Porta indicata aperta a porta chiusa o micro che non scatta'],
          ['A forno spento e freddo individua il termostato di sicurezza a riarmo manuale e premi il pulsante di riarmo', 'Visivo / manuale',
            'Nessuno scatto: il termostato era gia armato', 'Scatto udibile: il termostato era intervenuto, cerca la causa della sovratemperatura'],
          ["Togli tensione, verifica l'assenza di tensione e misura la continuita di micro porta, termostato di sicurezza e contatti in serie",
            'Multimetro', 'Continuita (sotto 1 Ω) su ogni contatto della catena', 'Circuito aperto (OL) su un contatto della catena'],
        ],
        esclusione: 'Se il display non segnala porta aperta o sovratemperatura e la catena sicurezza e chiusa, passa alle ipotesi di accensione o riscaldamento.',
      },
    ],
    anomalia: [
      {
        causa: 'Sonda camera fuori taratura o cablaggio ossidato — il forno regola male',
        probabilita: 'alta',
        condizioni: ['Cotture irregolari con lo stesso programma di sempre', 'Temperatura a display diversa da quella reale in camera'],
        verifica: [
          ['Con il forno a regime a 180°C confronta la temperatura a display con un termometro di riferimento al centro della camera',
            'Termometro digitale a sonda', 'Scarto entro ±5°C', 'Scarto oltre 10°C o lettura instabile'],
          ['A forno spento e freddo ispeziona connettore, cavo e passacavo della sonda', 'Visivo',
            'Connettore pulito, cavo integro, passacavo a tenuta', 'Contatti ossidati, cavo cotto o umidita nel passacavo'],
          ['Togli tensione, scollega la sonda e misurane la resistenza a temperatura ambiente confrontandola con la tabella del sensore',
            'Multimetro', 'Valore di tabella (Pt100 circa 108 Ω, Pt1000 circa 1080 Ω a 20°C)', 'Valore fuori tabella, interrotto (OL) o in corto'],
        ],
        esclusione: 'Se la temperatura a display coincide con il termometro di riferimento entro ±5°C, la sonda non e la causa.',
      },
      {
        causa: 'Ventola convezione lenta o bloccata — calore distribuito male in camera',
        probabilita: 'media',
        condizioni: ['Cottura non uniforme tra ripiani o lati della teglia', 'Rumore anomalo o ventola ferma a porta chiusa'],
        verifica: [
          ["Avvia un ciclo a porta chiusa e osserva dal vetro la rotazione della ventola e l'inversione di senso", 'Visivo / uditivo',
            'Rotazione regolare e inversione periodica senza rumori', 'Ventola ferma, lenta, rumorosa o senza inversione'],
          ["A forno freddo togli tensione, verifica l'assenza di tensione, smonta la parete di aspirazione e gira a mano la girante",
            'Visivo / manuale', 'Girante libera, senza gioco e senza incrostazioni', 'Girante dura, con gioco assiale o incrostata di grasso'],
          ['Misura la resistenza degli avvolgimenti del motore ventola e, rimontato, la corrente assorbita in marcia',
            'Multimetro + pinza amperometrica', 'Avvolgimenti bilanciati e corrente entro i dati di targa',
            'Avvolgimento interrotto o corrente oltre i dati di targa'],
        ],
        esclusione: 'Se la ventola gira libera alla velocita nominale con inversione regolare, la cattiva distribuzione del calore ha un\'altra causa.',
      },
      {
        causa: 'Generatore vapore o umidificazione inefficienti — calcare, ugelli o carico acqua',
        probabilita: 'media',
        condizioni: ['Cotture a vapore o miste asciutte o lente', "Poco vapore in camera all'apertura della porta"],
        verifica: [
          ["Misura la pressione dinamica dell'acqua a monte del forno con il rubinetto aperto", 'Manometro',
            'Pressione tra 1,5 e 6 bar', 'Pressione sotto 1,5 bar o rubinetto chiuso'],
          ["Avvia un ciclo vapore e apri la porta stando di lato (vapore caldo): osserva la quantita di vapore e lo spruzzo degli ugelli",
            'Visivo', 'Vapore abbondante e spruzzo uniforme', 'Poco vapore, ugelli otturati o gocciolamento'],
          ["A forno freddo e sezionato ispeziona generatore e ugelli e misura la durezza dell'acqua in ingresso",
            'Visivo + kit durezza acqua', 'Generatore pulito e durezza tra 7 e 12 °f', 'Calcare evidente o durezza oltre 15 °f'],
        ],
        esclusione: 'Se la pressione acqua e regolare e il vapore in camera e abbondante, l\'umidificazione non e la causa.',
      },
    ],
    caldo: [
      {
        causa: 'Ventola di raffreddamento camera o quadro bloccata — surriscaldamento interno',
        probabilita: 'alta',
        condizioni: ['Allarme sovratemperatura del vano tecnico o della scheda', 'Pannelli laterali o comandi molto caldi al tatto'],
        verifica: [
          ['Con il forno in funzione verifica che la ventola di raffreddamento del vano tecnico giri e che le griglie di aerazione siano libere',
            'Visivo / uditivo', 'Ventola in rotazione e griglie libere', 'Ventola ferma o griglie ostruite da grasso e polvere'],
          ['Dopo 20 minuti di funzionamento misura la temperatura nel vano tecnico vicino alla scheda', 'Termometro a infrarossi',
            'Sotto 60°C', 'Oltre 70°C o in aumento continuo'],
          ['Con puntali isolati misura la tensione ai morsetti della ventola; poi, a tensione tolta, controlla che la girante sia libera',
            'Multimetro', '230V ai morsetti e girante libera', 'Tensione presente ma ventola ferma, o tensione assente dal comando'],
        ],
        esclusione: 'Se la ventola di raffreddamento gira e il vano tecnico resta sotto 60°C, il surriscaldamento ha un\'altra origine.',
      },
      {
        causa: 'SSR incollato o contattore saldato — il forno continua a scaldare anche senza richiesta',
        probabilita: 'media',
        condizioni: ['Temperatura camera oltre il set impostato', 'Intervento del termostato di sicurezza dopo un ciclo'],
        verifica: [
          ['Imposta un set di 100°C e dopo 15 minuti confronta la temperatura reale in camera con il set', 'Termometro digitale a sonda',
            'Temperatura stabile intorno al set (±5°C)', 'Temperatura che continua a salire oltre il set'],
          ['Con la richiesta di calore spenta a display misura la corrente sui cavi delle resistenze', 'Pinza amperometrica',
            '0 A senza richiesta di calore', 'Corrente presente senza richiesta: uscita di potenza incollata'],
          ["Con puntali isolati e DPI misura tensione di comando e tensione a valle dell'SSR o del contattore senza richiesta",
            'Multimetro', 'Comando a 0V e nessuna tensione a valle', 'Comando a 0V ma tensione di rete a valle'],
        ],
        esclusione: 'Se senza richiesta di calore la corrente sulle resistenze e 0 A, SSR e contattore aprono correttamente.',
      },
      {
        causa: 'Guarnizione porta o scarico condensa fuori tenuta — perdita di calore, vapore o acqua',
        probabilita: 'media',
        condizioni: ['Vapore o acqua che escono dalla porta durante la cottura', 'Pavimento bagnato davanti o sotto il forno'],
        verifica: [
          ['A forno freddo ispeziona la guarnizione porta lungo tutto il perimetro e la regolazione della maniglia', 'Visivo',
            'Guarnizione elastica, integra e continua', 'Guarnizione schiacciata, tagliata o indurita'],
          ['Chiudi la porta su un foglio di carta in piu punti del perimetro e sfilalo', 'Manuale',
            'Resistenza uniforme allo sfilamento in ogni punto', 'Foglio che scorre libero in uno o piu punti'],
          ["A forno freddo versa 1 litro d'acqua nello scarico camera e osserva deflusso e raccordi sotto il forno", 'Visivo',
            'Deflusso rapido senza perdite ai raccordi', 'Ristagno, deflusso lento o gocciolamento dai raccordi'],
        ],
        esclusione: 'Se guarnizione e scarico condensa superano le prove di tenuta, la perdita ha un\'altra origine.',
      },
    ],
    acqua: [
      {
        causa: 'Mancato carico acqua forno o generatore vapore — elettrovalvola o filtro ingresso',
        probabilita: 'alta',
        condizioni: ['Allarme mancanza acqua o generatore vuoto', 'Nessun vapore nei cicli misti o a vapore'],
        verifica: [
          ['Verifica che il rubinetto di alimentazione sia aperto e misura la pressione dinamica a monte', 'Manometro',
            'Pressione tra 1,5 e 6 bar', 'Rubinetto chiuso o pressione sotto 1,5 bar'],
          ["Chiudi il rubinetto, scollega il tubo di carico e controlla il filtro a rete dell'elettrovalvola", 'Visivo',
            'Filtro pulito', 'Filtro intasato da calcare o detriti'],
          ["Durante la richiesta di carico misura con puntali isolati la tensione alla bobina dell'elettrovalvola; a tensione tolta misurane la resistenza",
            'Multimetro', '230V in richiesta e bobina integra (qualche kΩ)',
            'Tensione presente ma nessun carico (bobina interrotta) o tensione assente (comando scheda)'],
        ],
        esclusione: "Se l'acqua arriva con pressione regolare e il generatore si riempie, il carico acqua non e la causa.",
      },
      {
        causa: 'Scarico camera o boiler ostruito — ristagno, perdite o vapore anomalo',
        probabilita: 'media',
        condizioni: ['Acqua che ristagna sul fondo camera', 'Vapore o acqua che escono dallo scarico o dal sifone'],
        verifica: [
          ["A forno freddo versa 1 litro d'acqua sul fondo camera e osserva il deflusso", 'Visivo',
            'Scarico in pochi secondi senza ristagno', 'Deflusso lento o acqua che ristagna'],
          ['Ispeziona tubo di scarico, sifone e raccordo a pavimento: pendenza, pieghe, depositi di grasso', 'Visivo',
            'Tubo in pendenza, senza pieghe, sifone pulito', 'Tubo piegato, in contropendenza o sifone intasato'],
          ['Con il generatore sotto 40°C (acqua calda: misura prima) controlla valvola e tubo di scarico del boiler', 'Visivo + termometro',
            'Scarico boiler libero e valvola che apre', 'Valvola di scarico bloccata o tubo incrostato di calcare'],
        ],
        esclusione: "Se l'acqua versata in camera defluisce subito e il boiler si svuota, lo scarico non e ostruito.",
      },
    ],
    sicurezza: [
      {
        causa: 'Gas chiuso per interblocco cappa o ventilazione non attiva',
        probabilita: 'alta',
        condizioni: ['Nessun apparecchio a gas della cucina si accende', 'Cappa spenta o spia di consenso gas non accesa'],
        verifica: [
          ['Se avverti odore di gas non azionare interruttori e chiudi la valvola generale; altrimenti verifica che la cappa sia accesa e il consenso gas attivo',
            'Visivo', 'Cappa in funzione e consenso gas presente', 'Cappa spenta o consenso gas assente'],
          ["Con la cappa accesa controlla il pressostato differenziale o il sensore di flusso dell'interblocco", 'Manometro differenziale',
            'Depressione oltre la soglia del pressostato (es. 50 Pa) e contatto chiuso',
            'Depressione bassa per filtri intasati o cinghia rotta, contatto aperto'],
          ["Prima di riarmare l'elettrovalvola gas generale chiudi i rubinetti di tutti gli apparecchi e fai la prova di tenuta (nessun calo al manometro in 10 minuti); poi riarma e misura la pressione gas a valle", 'Manometro',
            'Metano circa 20 mbar (GPL 28-37 mbar)', 'Pressione nulla: elettrovalvola chiusa o da riarmare'],
        ],
        esclusione: "Se la cappa aspira regolarmente e il gas arriva con pressione corretta, l'interblocco non e la causa.",
      },
      {
        causa: 'Termostato di sicurezza o limitatore camera scattato — riarmo necessario',
        probabilita: 'media',
        condizioni: ['Forno fermo in allarme sovratemperatura', 'Nessun riscaldamento anche con comando attivo'],
        verifica: [
          ['Attendi il raffreddamento e misura la temperatura in camera prima di intervenire', 'Termometro digitale a sonda',
            'Camera sotto 60°C', 'Camera ancora calda: attendi prima di aprire il vano tecnico'],
          ["Togli tensione, verifica l'assenza di tensione, individua il termostato a riarmo manuale e premi il pulsante di riarmo",
            'Visivo / manuale', 'Scatto udibile e riarmo che resta in posizione', 'Riarmo che non resta o nuovo intervento immediato'],
          ['Dopo il riarmo avvia un ciclo a 200°C e confronta la temperatura reale con il set', 'Termometro digitale a sonda',
            'Camera stabile al set (±5°C) senza nuovi interventi', 'Temperatura oltre il set: regolazione o organo di potenza da verificare'],
        ],
        esclusione: 'Se il limitatore risulta armato e chiuso a freddo, il blocco di sicurezza ha un\'altra causa.',
      },
    ],
  },
  lavaggio: {
    blocco: [
      {
        causa: 'Scarico bloccato — pompa intasata o tubo piegato',
        probabilita: 'alta',
        condizioni: ['Acqua ferma in vasca a fine ciclo', 'Allarme scarico o livello troppo alto'],
        verifica: [
          ['Spegni la macchina e, con guanti (acqua in vasca fino a 60°C), togli filtri e troppopieno e controlla che siano puliti', 'Visivo',
            'Filtri puliti e vasca libera', 'Filtri intasati da residui di cibo'],
          ['Controlla tubo di scarico e sifone: pieghe, schiacciamenti e altezza di scarico', 'Visivo',
            "Tubo libero e sotto l'altezza massima indicata dal costruttore (di solito 1 m)", 'Tubo piegato, schiacciato o sifone intasato'],
          ['In fase di scarico misura con puntali isolati la tensione alla pompa; a tensione tolta verifica che la girante sia libera',
            'Multimetro + visivo', '230V alla pompa e girante libera', 'Tensione presente ma pompa ferma o girante bloccata da corpi estranei'],
        ],
        esclusione: 'Se la vasca si svuota completamente in fase di scarico, lo scarico non e bloccato.',
      },
      {
        causa: 'Mancato carico acqua — elettrovalvola o pressione insufficiente',
        probabilita: 'alta',
        condizioni: ['La macchina resta in carico senza riempire vasca o boiler', 'Allarme tempo di carico superato'],
        verifica: [
          ["Verifica che il rubinetto dell'acqua sia aperto e misura la pressione dinamica in ingresso", 'Manometro',
            'Pressione tra 2 e 4 bar', 'Pressione sotto 0,5 bar o rubinetto chiuso'],
          ["Chiudi il rubinetto, svita il tubo di carico e controlla il filtro dell'elettrovalvola", 'Visivo',
            'Filtro pulito', 'Filtro intasato da calcare o detriti'],
          ["Durante il carico misura con puntali isolati la tensione alla bobina dell'elettrovalvola; a tensione tolta misurane la resistenza",
            'Multimetro', '230V in carico e bobina integra (qualche kΩ)',
            'Bobina interrotta, o tensione assente per comando scheda o pressostato livello'],
        ],
        esclusione: "Se l'acqua entra con pressione regolare e il livello si raggiunge nel tempo previsto, il carico non e la causa.",
      },
    ],
    anomalia: [
      {
        causa: 'Risultato lavaggio scadente — temperatura o dosaggio non corretti',
        probabilita: 'media',
        condizioni: ['Stoviglie opache, con residui o aloni', 'Temperature a display sotto i valori di lavaggio o risciacquo'],
        verifica: [
          ['A macchina spenta controlla filtri vasca, bracci di lavaggio e ugelli', 'Visivo',
            'Filtri puliti, ugelli liberi e bracci che girano a mano', 'Ugelli otturati o bracci bloccati'],
          ['Con guanti misura la temperatura della vasca in lavaggio e del risciacquo finale (acqua oltre 80°C)', 'Termometro digitale a sonda',
            'Lavaggio 55-65°C, risciacquo 80-85°C', 'Lavaggio sotto 55°C o risciacquo sotto 80°C'],
          ['Verifica livello di detergente e brillantante, innesco dei tubi pescanti e concentrazione in vasca', 'Visivo + strisce di controllo',
            'Taniche con prodotto, tubi pieni e concentrazione secondo scheda prodotto', 'Tanica vuota, aria nei tubi o concentrazione fuori valore'],
        ],
        esclusione: 'Se temperature e dosaggi sono nei valori e i bracci girano liberi, il risultato dipende dal carico o dalle stoviglie.',
      },
    ],
  },
  freddo: {
    blocco: [
      {
        causa: 'Compressore in blocco — pressostato di alta o termico scattato',
        probabilita: 'alta',
        condizioni: ['Compressore fermo con termostato in richiesta', 'Condensatore caldo o ventola condensatore ferma'],
        verifica: [
          ['Controlla che il condensatore sia pulito e che la sua ventola giri', 'Visivo',
            'Alette pulite e ventola in rotazione', 'Condensatore intasato di polvere o ventola ferma'],
          ["Collega il gruppo manometrico al lato alta pressione e rileva la condensazione all'avvio", 'Gruppo manometrico',
            "Temperatura di condensazione 10-15 K sopra l'ambiente", "Pressione che sale fino all'intervento del pressostato di alta"],
          ["Togli tensione, verifica l'assenza di tensione e misura avvolgimenti del compressore, isolamento verso massa e continuita del termico",
            'Multimetro + megaohmmetro', 'Avvolgimenti di pochi Ω coerenti tra loro, isolamento oltre 2 MΩ, termico chiuso a freddo',
            'Avvolgimento interrotto o a massa, termico aperto a compressore freddo'],
        ],
        esclusione: 'Se il compressore parte e le pressioni restano nei valori, il blocco non dipende da alta pressione o termico.',
      },
      {
        causa: 'Temperatura non scende — perdita gas refrigerante o evaporatore ghiacciato',
        probabilita: 'media',
        condizioni: ['Compressore in funzione continua senza raggiungere il set', "Ghiaccio o brina anomala sull'evaporatore"],
        verifica: [
          ["Osserva l'evaporatore: ghiaccio a blocco, ventole ferme, sbrinamento mancato", 'Visivo',
            'Evaporatore senza ghiaccio e ventole in rotazione', 'Evaporatore a blocco di ghiaccio o ventole ferme'],
          ["Misura la temperatura dell'aria in ingresso e in uscita dall'evaporatore", 'Termometro digitale',
            'Differenza di 5-8 K', 'Differenza sotto 3 K'],
          ['Collega il gruppo manometrico, misura evaporazione e surriscaldamento e cerca perdite su raccordi e saldature',
            'Gruppo manometrico + cercafughe elettronico', 'Surriscaldamento 5-8 K e nessuna perdita rilevata',
            "Pressione bassa con surriscaldamento alto, tracce d'olio o perdita rilevata"],
        ],
        esclusione: "Se l'evaporatore e libero e pressioni e surriscaldamento sono nei valori, la carica di refrigerante non e la causa.",
      },
    ],
  },
  bevande: {
    blocco: [
      {
        causa: 'Macchina espresso non eroga — gruppo bloccato o pompa non parte',
        probabilita: 'alta',
        condizioni: ["Premendo l'erogazione non esce caffe dal gruppo", 'Pompa silenziosa o gruppo che gocciola appena'],
        verifica: [
          ["Verifica che il rubinetto dell'acqua di rete sia aperto e che il manometro pompa salga in erogazione", 'Manometro macchina',
            'Circa 9 bar in erogazione', 'Pressione ferma a quella di rete (1-3 bar): la pompa non parte'],
          ["Eroga a vuoto senza portafiltro, tenendo le mani lontane dall'acqua a 90°C, e osserva il flusso dalla doccia", 'Visivo',
            'Flusso abbondante e uniforme dalla doccia', 'Nessun flusso o flusso a gocce: doccia o gicleur ostruiti'],
          ["Con l'erogazione richiesta misura con puntali isolati la tensione al motore pompa e alla bobina dell'elettrovalvola del gruppo",
            'Multimetro', '230V al motore pompa e alla bobina del gruppo',
            'Tensione assente (comando o flussimetro) o presente con pompa ferma (motore o condensatore)'],
        ],
        esclusione: "Se dal gruppo senza portafiltro esce acqua a circa 9 bar, pompa e gruppo funzionano: controlla macinatura e dose.",
      },
      {
        causa: 'Caldaia non scalda — resistenza o pressostato guasto',
        probabilita: 'media',
        condizioni: ['Manometro caldaia a zero o sotto 0,8 bar', 'Acqua e vapore tiepidi'],
        verifica: [
          ["Leggi il manometro caldaia 20 minuti dopo l'accensione", 'Manometro caldaia',
            'Pressione tra 0,8 e 1,2 bar', 'Pressione a zero o che non sale'],
          ["Togli tensione, verifica l'assenza di tensione e controlla se il termostato di sicurezza della resistenza e scattato",
            'Visivo / manuale', 'Termostato armato', 'Termostato scattato: verifica il livello acqua in caldaia prima di riarmare'],
          ['A tensione tolta misura la resistenza elettrica e la continuita dei contatti del pressostato', 'Multimetro',
            'Resistenza coerente con la potenza (es. 2500 W a 230V circa 21 Ω) e pressostato chiuso a caldaia fredda',
            'Resistenza interrotta (OL) o pressostato aperto a freddo'],
        ],
        esclusione: 'Se la caldaia raggiunge 1 bar in 20 minuti, resistenza e pressostato funzionano.',
      },
    ],
  },
  horeca: {
    allarme: [
      {
        causa: 'Codice errore a display — annota e cerca nel vocabolario',
        probabilita: 'alta',
        condizioni: ['Allarme o codice di errore visualizzato a display', 'Macchina ferma o in funzionamento ridotto'],
        verifica: [
          ['Fotografa il display e annota il codice di errore esatto, con lettere e numeri', 'Fotocamera / visivo',
            'Codice leggibile e annotato', 'Codice illeggibile o che cambia a ogni riavvio'],
          ['Prova spegni e riaccendi dopo 30 secondi', 'Nessuno', "L'allarme non ricompare", 'Stesso codice al riavvio'],
          ['Misura con puntali isolati la tensione di alimentazione alla presa o in morsettiera', 'Multimetro',
            '230V alla presa', 'Tensione assente, sotto 207V o instabile'],
        ],
        esclusione: 'Se a display non compare alcun codice, passa alle ipotesi di blocco o di anomalia.',
      },
    ],
    blocco: [
      {
        causa: 'Scheda elettronica in errore — spegnimento e riaccensione',
        probabilita: 'alta',
        condizioni: ['La macchina non parte o si blocca senza causa evidente', 'Display spento, bloccato o con errore generico'],
        verifica: [
          ['Spegni la macchina, attendi 30 secondi, riaccendi', 'Nessuno', 'Macchina riparte normalmente', 'Stesso errore → problema persistente'],
          ['Controlla a quadro interruttore e differenziale della linea e misura con puntali isolati la tensione in ingresso',
            'Multimetro', '230V fase-neutro (400V tra le fasi) stabile in ingresso', 'Interruttore intervenuto, tensione assente o sotto 207V'],
          ["Togli tensione, verifica l'assenza di tensione, apri il vano scheda e controlla connettori, fusibili e segni di bruciatura o umidita",
            'Visivo + multimetro', 'Connettori inseriti, fusibili integri, scheda pulita e asciutta',
            'Fusibile interrotto, connettore ossidato o componenti bruciati'],
        ],
        esclusione: "Se dopo il riavvio la macchina lavora per tutto il turno senza ripetere l'errore, la scheda non e da sostituire.",
      },
    ],
    anomalia: [
      {
        causa: 'Incrostazioni di calcare — prestazioni degradate',
        probabilita: 'alta',
        condizioni: ['Tempi di riscaldamento o di ciclo piu lunghi del solito', 'Depositi bianchi su resistenze, ugelli o vasche'],
        verifica: [
          ["Misura la durezza dell'acqua in ingresso", 'Kit durezza acqua', 'Durezza tra 7 e 15 °f', 'Durezza oltre 15 °f'],
          ["Controlla l'addolcitore o il filtro anticalcare: sale, rigenerazione, scadenza della cartuccia", 'Visivo',
            'Sale presente e cartuccia entro la scadenza', 'Sale finito o cartuccia esaurita'],
          ["A macchina fredda, togli tensione, verifica l'assenza di tensione e ispeziona resistenze, ugelli e sonde di livello",
            'Visivo', 'Superfici pulite o con un velo sottile', 'Croste di calcare su resistenze, ugelli o sonde'],
        ],
        esclusione: "Se l'acqua in ingresso e trattata e le parti a contatto con l'acqua sono pulite, il calo di prestazioni ha un'altra causa.",
      },
    ],
    acqua: [
      {
        causa: 'Mancato carico acqua — rubinetto, pressione o elettrovalvola',
        probabilita: 'alta',
        condizioni: ['La macchina non si riempie o resta in carico', 'Allarme mancanza acqua o tempo di carico superato'],
        verifica: [
          ['Verifica che il rubinetto di alimentazione sia aperto e misura la pressione dinamica in ingresso', 'Manometro',
            'Pressione tra 2 e 4 bar', 'Rubinetto chiuso o pressione sotto 1 bar'],
          ["Chiudi il rubinetto, svita il tubo di carico e controlla il filtro a rete dell'elettrovalvola", 'Visivo',
            'Filtro pulito', 'Filtro intasato da calcare o detriti'],
          ["Durante il carico misura con puntali isolati la tensione alla bobina dell'elettrovalvola; a tensione tolta misurane la resistenza",
            'Multimetro', '230V in carico e bobina integra (qualche kΩ)', 'Bobina interrotta o tensione assente dal comando'],
        ],
        esclusione: "Se l'acqua entra con pressione regolare e il livello si raggiunge, il carico non e la causa.",
      },
      {
        causa: 'Scarico bloccato — pompa intasata o tubo piegato',
        probabilita: 'alta',
        condizioni: ['Acqua che ristagna in vasca o in camera a fine ciclo', 'Allarme scarico o troppopieno'],
        verifica: [
          ["Spegni la macchina e, con guanti se l'acqua e calda, controlla filtri e pozzetto di scarico", 'Visivo',
            'Filtri e pozzetto puliti', 'Filtri o pozzetto intasati da residui'],
          ['Controlla tubo di scarico e sifone: pieghe, schiacciamenti, pendenza', 'Visivo',
            'Tubo libero e in pendenza, sifone pulito', 'Tubo piegato o schiacciato, sifone intasato'],
          ['In fase di scarico misura con puntali isolati la tensione alla pompa; a tensione tolta verifica che la girante sia libera',
            'Multimetro + visivo', '230V alla pompa e girante libera', 'Tensione presente ma pompa ferma o girante bloccata'],
        ],
        esclusione: "Se l'acqua defluisce completamente in fase di scarico, lo scarico non e bloccato.",
      },
    ],
    sicurezza: [
      {
        causa: 'Gas chiuso per interblocco cappa — ventilazione non attiva',
        probabilita: 'alta',
        condizioni: ['Gli apparecchi a gas non si accendono', 'Cappa spenta, filtri intasati o spia di consenso gas spenta'],
        verifica: [
          ['Se avverti odore di gas non azionare interruttori e chiudi la valvola generale; altrimenti verifica che la cappa sia accesa e aspiri',
            'Visivo', 'Cappa in funzione e consenso gas presente', 'Cappa spenta o consenso gas assente'],
          ["Con la cappa accesa controlla filtri, cinghia e pressostato differenziale dell'interblocco", 'Manometro differenziale',
            'Depressione oltre la soglia del pressostato (es. 50 Pa) e contatto chiuso', 'Filtri intasati, cinghia rotta o contatto aperto'],
          ["Prima di riarmare l'elettrovalvola gas generale chiudi i rubinetti di tutti gli apparecchi e fai la prova di tenuta (nessun calo al manometro in 10 minuti); poi riarma e misura la pressione gas a valle", 'Manometro',
            'Metano circa 20 mbar (GPL 28-37 mbar)', 'Pressione nulla: elettrovalvola che non resta aperta'],
        ],
        esclusione: "Se la cappa aspira regolarmente e il gas arriva con pressione corretta, l'interblocco non e la causa.",
      },
    ],
  },
};

const FALLBACK_TYPE = 'horeca';
const FALLBACK_SYMPTOM = 'blocco';

const own = (table, key) => (typeof key === 'string' && Object.hasOwn(table, key) ? table[key] : undefined);

const TREES = { it: FAULT_TREE_STATICO, en: FAULT_TREE_STATICO_EN };

function pickList(tipo, sintomo, lang) {
  const tree = own(TREES, lang) ?? FAULT_TREE_STATICO;
  const table = own(tree, tipo) ?? tree[FALLBACK_TYPE];
  return own(table, sintomo) ?? own(table, FALLBACK_SYMPTOM) ?? Object.values(table)[0] ?? [];
}

function toHypothesis(row) {
  return {
    causa: row.causa,
    probabilita: row.probabilita,
    condizioni: [...row.condizioni],
    verifica: row.verifica.map(([azione, strumento, valoreAtteso, valoreAnomalo], index) => ({
      step: index + 1, azione, strumento, valore_atteso: valoreAtteso, valore_anomalo: valoreAnomalo,
    })),
    esclusione: row.esclusione,
  };
}

// Fresh records on every call, in the interface language: the results
// screen annotates them.
export function getFaultTreeStatico(tipo, sintomo, lang = languageState.currentLang) {
  return pickList(tipo, sintomo, lang).map(toHypothesis);
}

