// Reading loosely shaped data (knowledge-base files, stored records): a
// missing or mistyped value becomes the empty value of its shape.
export const asArray = (value) => (Array.isArray(value) ? value : []);
export const asTrimmedText = (value) => (value == null ? '' : String(value).trim());
