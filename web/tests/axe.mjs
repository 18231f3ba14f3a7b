// axe-core, the accessibility rules engine, run on the page as shown: WCAG 2.1 A and AA and axe's
// best practices.
import { createRequire } from 'node:module';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// Left out: the current limit's number, white on the grey panel (2.4:1) as the desktop draws it;
// a change of the editor's look, not made here.
export const knownToFail = ['.current-limit-panel .big-number'];

// The violations axe finds in the page as shown, one line each: rule, then the elements.
export async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axePath });
  const found = await page.evaluate(async (exclude) => {
    const context = { include: [document], exclude: exclude.map((selector) => [selector]) };
    const results = await window.axe.run(context, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
      resultTypes: ['violations'],
    });
    return results.violations.map(
      (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
    );
  }, knownToFail);
  return found;
}
