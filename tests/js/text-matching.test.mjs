import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  containsToken, containsStem, containsAnyStem, containsNegatedToken, containsNegatedStem,
  matchesNormalized, containsKeywords, pickCandidateByText,
} from '../../src/knowledge/text.js';

function table(fn, cases) {
  return async (t) => {
    for (const [args, expected] of cases) {
      await t.test(JSON.stringify(args), () => assert.equal(fn(...args), expected));
    }
  };
}

describe('token and stem tests', () => {
  test('containsToken', table(containsToken, [
    [['Pompa di scarico bloccata', 'scarico'], true],
    [['scaricatore', 'scarico'], false],
    [['pressione acqua bassa', 'pressione  acqua'], true],
    [['pressione bassa acqua', 'pressione acqua'], false],
    [['POMPA-SCARICO', 'pompa scarico'], true],
    [['Caffè lungo', 'caffe'], true],
    [['scarico', ''], false],
    [['', 'scarico'], false],
    [[null, 'scarico'], false],
    // "+" is literal: a pattern "r404a+" would otherwise also match "r404aaa".
    [['gas r404aaa', 'r404a+'], false],
    [['gas r404a+ ok', 'r404a+'], true],
    [['codice e1x', 'e1.'], false],
    [['allarme #2 attivo', '#2'], true],
    [['allarme #23 attivo', '#2'], false],
  ]));

  test('containsStem', table(containsStem, [
    [['scaricatore', 'scaric'], true],
    [['Pompa di SCARICO', 'scaric'], true],
    [['riscaldatore', 'scald'], false],
    [['non parte il motore', 'non part'], true],
    [['testo', ''], false],
    [['1+1 cicli', '1+'], true],
    [['11 cicli', '1+'], false],
  ]));

  test('containsAnyStem', table(containsAnyStem, [
    [['perdita dal boiler', ['fum', 'perdit']], true],
    [['perdita dal boiler', ['fum', 'odor']], false],
    [['perdita dal boiler', []], false],
    [['perdita dal boiler', undefined], false],
  ]));
});

describe('negated mentions', () => {
  test('containsNegatedStem', table(containsNegatedStem, [
    [['non si vede alcun calcare', 'calcare'], true],
    [['non si vede proprio alcun segno calcare', 'calcare'], false],
    [['non si vede proprio alcun segno calcare', 'calcare', 6], true],
    [['calcare non presente', 'calcare'], false],
    [['nessuna perdita', 'perdit'], true],
    [['assenza di perdite', 'perdit'], true],
    [['nessunaperdita', 'perdit'], false],
    [['Senza SCHEDA', 'sched'], true],
    [['perdita evidente', 'perdit'], false],
    [['non nessuna', ''], false],
  ]));

  test('containsNegatedToken', table(containsNegatedToken, [
    [['nessun odore di gas', 'gas'], true],
    [['non ci sono fughe di gas', 'gas'], true],
    [['non ci sono fughe evidenti del gas', 'gas'], false],
    [['non ci sono fughe evidenti del gas', 'gas', 6], true],
    [['non ci sono gasdotti', 'gas'], false],
    [['gas presente non regolato', 'gas'], false],
  ]));
});

describe('containment', () => {
  test('matchesNormalized', table(matchesNormalized, [
    [['Pompa scarico', 'POMPA'], true],
    [['pompa', 'Pompa scarico lavaggio'], true],
    [['pompa', 'sonda'], false],
    [['', 'pompa'], false],
    [['---', '---'], false],
  ]));

  test('containsKeywords takes the text as already normalized', table(containsKeywords, [
    [['sonda cella', ['cell']], true],
    [['pompa scarico', [undefined, 'Pompa']], true],
    [['pompa scarico', [undefined, '']], false],
    [['pompa scarico', []], false],
    [['pompa scarico', undefined], false],
    [['POMPA scarico', ['pompa']], false],
  ]));
});

describe('pickCandidateByText', () => {
  test('cases', table(pickCandidateByText, [
    [[['Unox', 'Rational'], 'Forno RATIONAL iCombi'], 'Rational'],
    [[['3M', 'Unox'], 'nastro 3M su forno'], null],
    [[['iCombi', 'iCombi Pro'], 'forno iCombi Pro 10-1/1'], 'iCombi Pro'],
    [[['iCombi Pro', 'iCombi'], 'forno iCombi Pro 10-1/1'], 'iCombi Pro'],
    [[['Rational', 'Unox'], ''], null],
    [[null, 'Forno Rational'], null],
  ]));

  test('equal lengths keep the first in the given order', () => {
    assert.equal(pickCandidateByText(['Lainox', 'Mareno'], 'lainox e mareno'), 'Lainox');
  });

  test('projection picks the record whose name occurs', () => {
    const machines = [{ name: 'Forno' }, { name: 'Forno combinato' }, { name: '' }];
    assert.equal(pickCandidateByText(machines, 'FORNO COMBINATO linea 2', (m) => m.name), machines[1]);
  });
});
