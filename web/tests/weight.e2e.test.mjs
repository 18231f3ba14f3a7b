// Light on a phone's network: a first visit, with everything the service worker keeps for use
// offline, transfers at most 400 KB as a host compressing with gzip sends it (brotli sends less).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium } from './browser.mjs';
import { firstVisit } from './first-visit.mjs';

const MAX_BYTES = 400 * 1024;

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

test('a first visit, gzip-compressed, transfers at most 400 KB and keeps every file', async () => {
  const visit = await firstVisit(browser, 'gzip');
  assert.deepEqual(visit.missing, [], 'files the worker did not keep');
  assert.ok(visit.total <= MAX_BYTES, `${visit.total} bytes: ${JSON.stringify(visit.kinds)}`);
  // Each fingerprinted file once: the worker takes what the page has fetched from the browser's
  // cache rather than asking the host again.
  const assets = visit.sent.filter((name) => name.startsWith('/assets/'));
  assert.deepEqual(assets.filter((name, i) => assets.indexOf(name) !== i), [], 'fetched twice');
});
