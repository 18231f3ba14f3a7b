// What the browser edition's tests share: the core loaded under Node, the native vnk tool, and a
// configuration that uses every kind of setting.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const rootDir = path.resolve(webDir, '..');
export const fixturesDir = path.join(webDir, 'tests', 'fixtures');

// The native command-line tool built from the same sources (scripts/build).
export const vnkTool =
  process.env.VNK_TOOL ?? path.join(rootDir, process.env.BUILD_DIR ?? 'build', 'tools/vnk/vnk');

// Under Node the module is handed the wasm's bytes: its own loader would fetch them.
export async function loadCore() {
  const { default: createVnkCore } = await import(path.join(webDir, 'generated/vnk-core.mjs'));
  return createVnkCore({
    wasmBinary: fs.readFileSync(path.join(webDir, 'generated/vnk-core.wasm')),
  });
}

export function temporaryFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'vnk-web-'));
}

// `vnk build` of a JSON text: the bytes the native tool writes.
export function vnkBuild(json) {
  const folder = temporaryFolder();
  try {
    fs.writeFileSync(path.join(folder, 'in.json'), json);
    execFileSync(vnkTool, ['build', path.join(folder, 'in.json'), path.join(folder, 'out.vnk')]);
    return fs.readFileSync(path.join(folder, 'out.vnk'));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// What `vnk check` says of some bytes: '' when they are a configuration, else its reason.
export function vnkCheckReason(bytes) {
  const folder = temporaryFolder();
  try {
    const file = path.join(folder, 'file.vnk');
    fs.writeFileSync(file, bytes);
    const result = spawnSync(vnkTool, ['check', file], { encoding: 'utf8' });
    if (result.status === 0) return '';
    return result.stderr.trim().replace(`vnk: ${file}: `, '');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A 75 x 75 picture of three bytes a pixel, as base64, that differs with `seed`.
export function iconPixels(seed) {
  const pixels = Buffer.alloc(75 * 75 * 3);
  for (let i = 0; i < pixels.length; i++) pixels[i] = (i * (seed + 3) + (i >> 7) * seed) & 0xff;
  return pixels.toString('base64');
}

// Two modules, a current limit, outputs with every kind of value, five pages and two custom
// icons: a configuration that exercises every part of the file.
export function richConfiguration() {
  const outputs = [];
  for (let o = 0; o < 24; o++) {
    outputs.push({
      powerState: o % 2,
      function: o % 9,
      reservedByte: 9,
      priority: 23 - o,
      openCircuitTestOff: o % 3 === 0 ? 0 : 1,
      timeout: o % 9 < 5 ? o % 7 : 0,
      memorisedState: o % 9 < 5 ? (o >> 1) % 2 : 0,
    });
  }
  const buttonPages = [];
  for (let p = 0; p < 5; p++) {
    const page = [];
    for (let b = 0; b < 12; b++) {
      page.push({ icon: (p * 12 + b * 5) % 67, drivesOutput: [b, (b + p * 5) % 24].filter((v, i, a) => a.indexOf(v) === i) });
    }
    buttonPages.push(page);
  }
  return {
    systemSettings: { twoModules: 1, currentLimitStep: 17, outputs },
    buttonPadSettings: {
      padReservedA: 1,
      padReservedB: 6,
      padReservedC: 1,
      pageCount: 5,
      buttonPages,
      customIcons: [
        { on: iconPixels(1), off: iconPixels(2) },
        { on: iconPixels(5), off: iconPixels(7) },
      ],
    },
  };
}
