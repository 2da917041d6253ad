// Buttons other screens put on a hypothesis card (diagrams, fault maps,
// the manufacturer's reference card). Each screen offers its renderer on
// the page once it exists; until then the card simply has no such button.
const CARD_LINK_RENDERERS = ['renderSchemaButtons', 'renderFaultMapButtons', 'renderRefCardButton'];

export function cardLinksHtml(hypothesis, position) {
  return CARD_LINK_RENDERERS.map((name) => {
    const render = globalThis[name];
    if (typeof render !== 'function') return '';
    try {
      return render(hypothesis, position) ?? '';
    } catch (err) {
      // A broken button must not cost the technician the whole card.
      console.error(`Card buttons failed: ${name}`, err);
      return '';
    }
  }).join('');
}
