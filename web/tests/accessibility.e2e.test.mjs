// axe-core's checks on every tab of the editor, on a desktop screen and a phone's, with a file
// loaded and something going on in "Try it" (a key held, the log written, the clock run): no
// violation of WCAG 2.1 A and AA or of axe's best practices.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { violations } from './axe.mjs';
import { launchChromium, serve } from './browser.mjs';
import { chooseThroughInput, editorTitle as title, openEditor, titleIs } from './editor-page.mjs';
import { richConfiguration, vnkBuild } from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const screens = [
  { name: 'desktop', viewport: { width: 1280, height: 900 } },
  { name: 'phone', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
];

for (const { name, ...options } of screens) {
  test(`every tab on a ${name} (${options.viewport.width} px) passes axe`, async () => {
    const { context, page, problems } = await openEditor(browser, server.url, options);
    await chooseThroughInput(page, 'LOAD', 'rich.vnk', vnkBuild(JSON.stringify(richConfiguration())));
    await titleIs(page, `rich.vnk – ${title}`);
    const tabs = await page.getByRole('tab').allInnerTexts();
    assert.equal(tabs.at(-1), 'Try it');
    const found = {};
    for (const tab of tabs) {
      await page.getByRole('tab', { name: tab }).click();
      await page.locator('[role="tabpanel"]:not([hidden]) > *').first().waitFor();
      if (tab === 'Try it') {
        // The log written, a key held and the clock running while axe looks.
        await page.getByRole('button', { name: 'Button 1', exact: true }).click();
        await page.getByRole('button', { name: 'Run', exact: true }).click();
        await page.getByRole('button', { name: 'Button 2', exact: true }).hover();
        await page.mouse.down();
      }
      const seen = await violations(page);
      if (seen.length) found[tab] = seen;
      if (tab === 'Try it') await page.mouse.up();
    }
    assert.deepEqual(found, {});
    assert.deepEqual(problems, []);
    await context.close();
  });
}
