// The calculators as the browse index lists them: one group per tool
// group, groups and tools by name.
import { localeSort } from '../../knowledge/lists.js';
import { getToolCatalog } from './catalog.js';

export function buildToolIndexGroups(catalog = getToolCatalog()) {
  const groups = new Map();
  for (const tool of catalog) {
    if (!groups.has(tool.group)) groups.set(tool.group, []);
    groups.get(tool.group).push({
      id: tool.id, nome: tool.name, desc: tool.desc, tags: `${tool.group} ${tool.tagsRaw}`, tipo: 'tool', toolId: tool.id,
    });
  }
  return [...groups.entries()]
    .sort(([a], [b]) => localeSort(a, b))
    .map(([group, items]) => ({ group, items: items.sort((a, b) => localeSort(a.nome, b.nome)) }));
}
