// The editor with its server gone: visited once, then the server's process is stopped, and a
// reload still shows the whole editor, pictures included, opens a file, edits it and saves it.
// Against `vite preview` as scripts/web runs it and against a host that varies its answers on
// Origin and Accept-Encoding: a worker that matched its files by those headers found nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { answers, launchChromium, serve, vitePreview } from './browser.mjs';
import {
  chooseThroughPicker,
  editorTitle as title,
  fakeFileSystemAccess,
  missingPictures,
  openEditor,
  titleIs,
  until,
} from './editor-page.mjs';
import { richConfiguration, vnkBuild } from './support.mjs';

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

const rich = richConfiguration();
const richBytes = vnkBuild(JSON.stringify(rich));

const hosts = [
  { name: 'vite preview, as scripts/web runs it', start: vitePreview },
  {
    name: 'a host that sends Vary: Origin, Accept-Encoding',
    start: () => serve(undefined, {}, { Vary: 'Origin, Accept-Encoding' }),
  },
];

for (const host of hosts) {
  test(`${host.name}: with the server stopped, a reload opens, loads, edits and saves`, async () => {
    const server = await host.start();
    const { context, page } = await openEditor(browser, server.url, { init: fakeFileSystemAccess });
    try {
      await until(() => page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker');
      await server.close();
      assert.equal(await answers(server.url), false, 'the server is still there');

      const failed = [];
      page.on('requestfailed', (request) => failed.push(`${request.url()} ${request.failure()?.errorText}`));
      await page.reload();
      await page.getByRole('tab', { name: 'Corvane Units' }).waitFor();
      assert.equal(await page.getByRole('tab').count(), 5);

      await chooseThroughPicker(page, 'LOAD', 'rich.vnk', richBytes);
      await titleIs(page, `rich.vnk – ${title}`);
      const pictures = await missingPictures(page);
      assert.ok(pictures.count > 60, `only ${pictures.count} pictures`);
      assert.deepEqual(pictures.missing, []);

      await page.getByRole('tab', { name: 'Corvane Units' }).click();
      await page.getByRole('button', { name: 'Boat', exact: true }).click();
      await titleIs(page, `rich.vnk* – ${title}`);
      await page.keyboard.press('Control+s');
      const saved = await until(() => page.evaluate(() => window.__written[0]), 'the file to be saved');
      assert.equal(saved.name, 'rich.vnk');
      const edited = structuredClone(rich);
      edited.systemSettings.currentLimitStep = 2;
      assert.ok(Buffer.from(saved.bytes).equals(vnkBuild(JSON.stringify(edited))));
      await titleIs(page, `rich.vnk – ${title}`);
      assert.deepEqual(failed, []);
    } finally {
      await context.close();
      await server.close().catch(() => undefined);
    }
  });
}
