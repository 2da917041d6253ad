// Content checks for the shipped lessons: the catalogue in both languages,
// every lesson file in the fixed slide order with a well-formed quiz, the
// English files translated rather than copied, and every linked fault a
// real domain fault whose diagnosis the lesson can open.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { contentExists, readContent, shippedReader } from './kb-fixture.mjs';
import { DOMAIN_DATASETS } from '../../src/knowledge/files.js';
import { loadLearnLinkedHypotheses } from '../../src/reference/lesson-diagnosis.js';
import { learnSections } from '../../src/reference/learn/views.js';

const CATEGORIES = [
  ['cottura', '🔥', 'Cottura professionale', 'Professional cooking'],
  ['refrigerazione', '❄️', 'Refrigerazione Ho.Re.Ca.', 'Ho.Re.Ca. refrigeration'],
  ['lavaggio', '💧', 'Lavaggio professionale', 'Professional warewashing'],
  ['caffe', '☕', 'Macchine caffè', 'Coffee machines'],
  ['impianti', '⚙️', 'Impianti e sicurezza', 'Systems and safety'],
];

const LESSONS = [
  ['forno_combinato_base', 'cottura', 'Il forno combinato: vapore, convezione e combi', 'The combi oven: steam, convection and combi', 6, 1],
  ['forno_sonda_cuore', 'cottura', 'Sonda al cuore: calibrazione e diagnostica', 'Core probe: calibration and diagnostics', 5, 2],
  ['forno_generatore_vapore', 'cottura', 'Generatore di vapore: calcare e manutenzione', 'Steam generator: scale and maintenance', 6, 2],
  ['refrig_ciclo_abbattitore', 'refrigerazione', "L'abbattitore: cicli di raffreddamento e surgelazione",
    'The blast chiller: chilling and freezing cycles', 5, 1],
  ['refrig_macchina_ghiaccio', 'refrigerazione', 'Macchina del ghiaccio: produzione e guasti comuni',
    'Ice machine: production and common faults', 6, 2],
  ['lav_ciclo_lavastoviglie', 'lavaggio', 'Ciclo di lavaggio: temperature, tempi e chimici',
    'Wash cycle: temperatures, times and chemicals', 6, 1],
  ['lav_dosaggio_chimici', 'lavaggio', 'Dosaggio detergente e brillantante: regolazione',
    'Detergent and rinse-aid dosing: adjustment', 5, 2],
  ['lav_qualita_acqua', 'lavaggio', 'Durezza acqua e addolcitore: impatto sulle macchine',
    'Water hardness and softener: impact on machines', 6, 2],
  ['espresso_gruppo_erogazione', 'caffe', 'Gruppo erogazione espresso: E61, saturo e scambiatore',
    'Espresso brew group: E61, saturated and heat exchanger', 7, 2],
  ['aria_cappe_interblocco', 'impianti', 'Cappe e interblocco gas: portata, depressione e filtri',
    'Hoods and gas interlock: airflow, negative pressure and filters', 6, 2],
  ['gas_termocoppia_sicurezza', 'impianti', 'Termocoppia e valvola gas: la catena di sicurezza fiamma',
    'Thermocouple and gas valve: the flame safety chain', 6, 1],
  ['acqua_vapore_caldaie', 'impianti', 'Acqua e vapore: durezza, sonde di livello e resistenze',
    'Water and steam: hardness, level probes and heating elements', 7, 2],
];

const SLIDE_ORDER = ['intro', 'theory', 'theory', 'practice', 'quiz', 'fact'];
// Members each slide type shows; anything else would be silently ignored.
const SLIDE_FIELDS = {
  intro: [['title', 'body', 'icon'], []],
  theory: [['title', 'body'], ['highlight']],
  practice: [['title', 'body'], ['tip']],
  quiz: [['question', 'options', 'correct', 'explanation'], []],
  fact: [['title', 'body', 'icon'], []],
};

const LANGS = { it: 'data/learn/', en: 'data/learn/en/' };
const filled = (value) => typeof value === 'string' && value.trim() !== '' && value.trim() === value;

const indexes = Object.fromEntries(Object.entries(LANGS).map(([lang, dir]) => [lang, readContent(`${dir}index.json`)]));
const lessons = Object.fromEntries(Object.entries(LANGS).map(([lang, dir]) => [
  lang,
  Object.fromEntries(LESSONS.map(([id]) => {
    assert.ok(contentExists(`${dir}${id}.json`), `${dir}${id}.json is shipped`);
    return [id, readContent(`${dir}${id}.json`)];
  })),
]));

test('both catalogues: version 1, the five categories and twelve lessons in order, each file named after its lesson', () => {
  for (const [lang, index] of Object.entries(indexes)) {
    const title = lang === 'it' ? 2 : 3;
    assert.equal(index.version, 1, lang);
    assert.deepEqual(index.categories.map((c) => [c.id, c.icon, c.title]), CATEGORIES.map((c) => [c[0], c[1], c[title]]), lang);
    for (const category of index.categories) assert.ok(filled(category.description), `${lang} ${category.id}`);
    assert.deepEqual(
      index.lessons.map((l) => [l.id, l.category, l.title, l.duration_min, l.difficulty, l.file]),
      LESSONS.map((l) => [l[0], l[1], l[title], l[4], l[5], `${l[0]}.json`]),
      lang,
    );
    // Every lesson lands in a drawn category.
    assert.equal(learnSections(index).reduce((n, s) => n + s.lessons.length, 0), LESSONS.length, lang);
  }
});

test('every lesson: its id and catalogue title, six slides in the fixed order, each with the members it shows', () => {
  for (const [lang, byId] of Object.entries(lessons)) {
    for (const entry of indexes[lang].lessons) {
      const lesson = byId[entry.id];
      const where = `${lang} ${entry.id}`;
      assert.equal(lesson.id, entry.id, where);
      assert.equal(lesson.title, entry.title, where);
      assert.deepEqual(lesson.slides.map((s) => s.type), SLIDE_ORDER, where);
      for (const [i, slide] of lesson.slides.entries()) {
        const [required, optional] = SLIDE_FIELDS[slide.type];
        assert.deepEqual(Object.keys(slide).filter((k) => k !== 'type' && !required.includes(k) && !optional.includes(k)), [], `${where} slide ${i}`);
        for (const key of [...required, ...optional].filter((k) => k in slide && k !== 'options' && k !== 'correct')) {
          assert.ok(filled(slide[key]), `${where} slide ${i} ${key}`);
        }
      }
    }
  }
});

test('every quiz: four distinct options and a right answer among them', () => {
  for (const [lang, byId] of Object.entries(lessons)) {
    for (const [id, lesson] of Object.entries(byId)) {
      const quiz = lesson.slides.find((s) => s.type === 'quiz');
      assert.equal(quiz.options.length, 4, `${lang} ${id}`);
      assert.ok(quiz.options.every(filled), `${lang} ${id}`);
      assert.equal(new Set(quiz.options).size, 4, `${lang} ${id} options are distinct`);
      assert.ok(Number.isInteger(quiz.correct) && quiz.correct >= 0 && quiz.correct < 4, `${lang} ${id} correct`);
    }
  }
  // The two languages agree on which option is right.
  for (const [id] of LESSONS) {
    const [it, en] = ['it', 'en'].map((lang) => lessons[lang][id].slides.find((s) => s.type === 'quiz').correct);
    assert.equal(en, it, id);
  }
});

test('the English lessons are translated: every text differs from the Italian, no Italian words left behind', () => {
  // Words that never belong in English prose but fill Italian sentences.
  const ITALIAN_WORDS = /\b(della|delle|degli|nella|sono|questo|quando|anche|perché|oppure|acqua|caldaia|sonda|vasca)\b/i;
  for (const [id] of LESSONS) {
    const it = lessons.it[id];
    const en = lessons.en[id];
    assert.deepEqual(en.linked_diagnostics, it.linked_diagnostics, id);
    for (const [i, slide] of en.slides.entries()) {
      for (const key of ['title', 'body', 'highlight', 'tip', 'question', 'explanation']) {
        if (!(key in slide)) continue;
        assert.notEqual(slide[key], it.slides[i][key], `${id} slide ${i} ${key} is translated`);
        assert.doesNotMatch(slide[key], ITALIAN_WORDS, `${id} slide ${i} ${key}`);
      }
      for (const [k, option] of (slide.options ?? []).entries()) {
        assert.doesNotMatch(option, ITALIAN_WORDS, `${id} option ${k}`);
      }
    }
  }
});

test('lessons that send the technician to live parts, gas or refrigerant say how to do it safely', () => {
  const SAFETY = {
    it: { isolate: /isol/i, leak: /(prova di tenuta|prova la tenuta|cercafughe)/i, refrigerant: /F-gas/ },
    en: { isolate: /isolat/i, leak: /(leak-test|leak detection fluid)/i, refrigerant: /F-gas/ },
  };
  const NEEDS = {
    forno_combinato_base: ['leak'],
    forno_generatore_vapore: ['isolate'],
    refrig_ciclo_abbattitore: ['isolate', 'refrigerant'],
    lav_ciclo_lavastoviglie: ['isolate'],
    espresso_gruppo_erogazione: ['isolate'],
    aria_cappe_interblocco: ['isolate', 'leak'],
    gas_termocoppia_sicurezza: ['leak'],
    acqua_vapore_caldaie: ['isolate'],
  };
  for (const [lang, rules] of Object.entries(SAFETY)) {
    for (const [id, needs] of Object.entries(NEEDS)) {
      const practice = lessons[lang][id].slides.find((s) => s.type === 'practice');
      const text = `${practice.body}\n${practice.tip ?? ''}`;
      for (const need of needs) assert.match(text, rules[need], `${lang} ${id} ${need}`);
    }
  }
});

// The faults each lesson opens, in order, and what the first of them must be
// about: a link that drifts to an unrelated fault still opens a diagnosis, so
// only its subject shows the mistake.
const LINKS = [
  ['forno_combinato_base', ['HORECA-GAS-003'], /gas/i],
  ['forno_sonda_cuore', ['HORECA-REF-003'], /probe/i],
  ['forno_generatore_vapore', ['HORECA-GAS-004'], /steam generator/i],
  ['refrig_ciclo_abbattitore', ['HORECA-REF-003'], /probe/i],
  ['refrig_macchina_ghiaccio', ['HORECA-REF-004'], /suction|refrigerant/i],
  ['lav_ciclo_lavastoviglie', ['HORECA-WASH-001'], /drain/i],
  ['lav_dosaggio_chimici', ['HORECA-WASH-002'], /detergent|dosing/i],
  ['lav_qualita_acqua', ['HORECA-WTR-002'], /scal/i],
  ['espresso_gruppo_erogazione', ['HORECA-COFF-001', 'HORECA-COFF-002', 'HORECA-COFF-005'], /boiler/i],
  ['aria_cappe_interblocco', ['HORECA-VENT-001', 'HORECA-VENT-002', 'HORECA-VENT-003'], /extraction|interlock/i],
  ['gas_termocoppia_sicurezza', ['HORECA-GAS-001', 'HORECA-GAS-002'], /flame/i],
  ['acqua_vapore_caldaie', ['HORECA-WTR-001', 'HORECA-WTR-002', 'HORECA-WTR-003'], /boiler/i],
];

test('every lesson links its own faults, the first one about the lesson\'s subject', () => {
  for (const lang of Object.keys(LANGS)) {
    const read = shippedReader(lang);
    const faults = new Map(DOMAIN_DATASETS.flatMap(({ path }) => read(path)).map((f) => [f.fault_id, f]));
    for (const [id, links, subject] of LINKS) {
      assert.deepEqual(lessons[lang][id].linked_diagnostics, links, `${lang} ${id}`);
      const first = faults.get(links[0]);
      assert.match(first.standard_symptom, subject, `${lang} ${id} opens ${links[0]}`);
    }
  }
  assert.deepEqual(LINKS.map(([id]) => id), LESSONS.map(([id]) => id));
});

// The domain datasets as the page reads them in `lang`.
const domainFaults = (read) => new Set(DOMAIN_DATASETS.flatMap(({ path }) => read(path)).map((fault) => fault.fault_id));

test('linked faults are shipped domain faults; the diagnosis a lesson opens leads with its first fault', async () => {
  for (const lang of Object.keys(LANGS)) {
    const read = shippedReader(lang);
    const known = domainFaults(read);
    const readFile = async (path) => read(path);
    for (const [id, lesson] of Object.entries(lessons[lang])) {
      assert.ok(lesson.linked_diagnostics.length > 0, `${lang} ${id} links a fault`);
      for (const faultId of lesson.linked_diagnostics) assert.ok(known.has(faultId), `${lang} ${id} → ${faultId}`);
      const hypotheses = await loadLearnLinkedHypotheses(lesson.linked_diagnostics, { lang, readFile });
      assert.ok(hypotheses.length >= lesson.linked_diagnostics.length, `${lang} ${id}`);
      assert.equal(hypotheses[0]._certainty, 'canonical', `${lang} ${id}`);
      // Each linked fault contributes, in the lesson's order.
      const firstOfEach = lesson.linked_diagnostics.map((faultId) => hypotheses.findIndex((h) => h._source?.includes(faultId)));
      assert.ok(firstOfEach.every((at, k) => at >= 0 && (k === 0 || at > firstOfEach[k - 1])), `${lang} ${id} ${firstOfEach}`);
    }
  }
});
