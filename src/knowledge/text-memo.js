// A ranking pass brings the same knowledge-base texts to the same forms
// again and again (normal form, code form, canonical brand); each form is
// worked out once per text. The bound only guards against unbounded growth
// from free-typed input: a full table starts over.
const DEFAULT_MAX_ENTRIES = 50000;

export function memoizeText(transform, maxEntries = DEFAULT_MAX_ENTRIES) {
  const forms = new Map();
  return (value) => {
    const text = String(value ?? '');
    let form = forms.get(text);
    if (form === undefined) {
      form = transform(text);
      if (forms.size >= maxEntries) forms.clear();
      forms.set(text, form);
    }
    return form;
  };
}
