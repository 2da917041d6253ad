// A ranking pass brings the same knowledge-base texts to the same forms
// again and again (normal form, code form, canonical brand); each form is
// worked out once per text. The bounds only guard against growth from
// free-typed or imported text: a long text is not kept, and a full table
// starts over.
const MAX_ENTRIES = 20000;
const MAX_KEPT_LENGTH = 4000;

export function memoizeText(transform) {
  const forms = new Map();
  return (value) => {
    const text = String(value ?? '');
    if (text.length > MAX_KEPT_LENGTH) return transform(text);
    let form = forms.get(text);
    if (form === undefined) {
      form = transform(text);
      if (forms.size >= MAX_ENTRIES) forms.clear();
      forms.set(text, form);
    }
    return form;
  };
}

// Lists from the knowledge base (conditions, checks) are only read and are
// shared between passes: what is worked out from one is kept with it for
// as long as the list lives. Anything but a list gives `empty`.
export function memoizeList(transform, empty) {
  const forms = new WeakMap();
  return (list) => {
    if (!Array.isArray(list)) return empty;
    let form = forms.get(list);
    if (form === undefined) {
      form = transform(list);
      forms.set(list, form);
    }
    return form;
  };
}
