// Probe script: takes every lesson in the real window, in Italian and then
// in English, through the screen's own buttons (answering each quiz right),
// then opens the diagnosis linked to the hood lesson. It reports what each
// lesson showed, the progress found at start-up (a second start sees what
// the first stored) and the lead hypothesis of the linked diagnosis.
(() => {
  if (window.top !== window) return;
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const text = (el) => el?.textContent.replace(/\s+/g, ' ').trim() ?? '';
  const until = (what, condition, limitMs = 15000) => new Promise((resolve, reject) => {
    const end = Date.now() + limitMs;
    const check = () => {
      let value = null;
      try { value = condition(); } catch { value = null; }
      if (value) resolve(value);
      else if (Date.now() > end) reject(new Error(`no ${what}`));
      else requestAnimationFrame(check);
    };
    check();
  });
  const shown = (id) => !document.getElementById(id).hidden;
  const FIRST_CATEGORY = { it: 'Cottura professionale', en: 'Professional cooking' };

  async function takeLesson(card) {
    const id = card.dataset.lesson;
    card.click();
    await until(`viewer of ${id}`, () => shown('learn-viewer') && window.currentLesson?.id === id);
    const title = text(document.querySelector('#learn-viewer .learn-lesson-title'));
    const types = [];
    for (;;) {
      const slide = window.currentLesson.slides[window.currentSlideIdx];
      types.push(slide.type);
      if (slide.type === 'quiz') {
        document.querySelector(`#learn-viewer .learn-option[data-option="${slide.correct}"]`).click();
        await until('the answer', () => document.querySelector('#learn-viewer .learn-explanation'));
      }
      const before = window.currentSlideIdx;
      document.querySelector('#learn-viewer .learn-next').click();
      if (shown('learn-complete')) break;
      await until('the next slide', () => window.currentSlideIdx === before + 1);
    }
    const quiz = text(document.querySelector('#learn-complete [data-figure="quiz"]'));
    return { id, title, types, quiz };
  }

  async function takeAll(lang) {
    await window.setLanguage(lang);
    window.navigateTo('s9');
    await until(`the ${lang} list`, () => text(document.querySelector('.learn-category-title')) === FIRST_CATEGORY[lang]
      && document.querySelectorAll('.learn-card').length === 12);
    const taken = [];
    for (const id of [...document.querySelectorAll('.learn-card')].map((c) => c.dataset.lesson)) {
      taken.push({ lang, ...await takeLesson(document.querySelector(`.learn-card[data-lesson="${id}"]`)) });
      document.querySelector('#learn-complete [data-t="back_to_lessons"]').click();
      await until('the list again', () => shown('learn-list') && document.querySelector(`.learn-card[data-lesson="${id}"].completed`));
    }
    return taken;
  }

  const run = async () => {
    const stored = JSON.parse(localStorage.getItem('kalvira_learn_progress') ?? '{}');
    const previous = Object.keys(stored).sort();
    const taken = [...await takeAll('it'), ...await takeAll('en')];
    const badge = text(document.querySelector('#learn-list .learn-badge'));

    await takeLesson(document.querySelector('.learn-card[data-lesson="aria_cappe_interblocco"]'));
    document.querySelector('#learn-complete .learn-open-diagnosis').click();
    await until('the linked diagnosis', () => document.getElementById('s3').classList.contains('active')
      && window.currentIpotesi?.length && document.querySelector('#ipotesi-list .ipotesi-card'));
    send({
      type: 'report',
      previous,
      taken,
      badge,
      lead: window.currentIpotesi[0]._source,
      leadCertainty: window.currentIpotesi[0]._certainty,
      errors: window.__lessonProbeErrors,
    });
  };
  window.__lessonProbeErrors = [];
  window.addEventListener('error', (e) => window.__lessonProbeErrors.push(String(e.message)));
  const wait = () => (performance.getEntriesByName('screens-ready').length
    ? run().catch((err) => send({ type: 'failure', error: String(err?.message ?? err) }))
    : setTimeout(wait, 20));
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
})();
