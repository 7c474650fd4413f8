// Starts Debian's Chromium through playwright-core the way the project's browser tools do: no
// sandbox, no GPU, no network chatter, a fresh profile, device scale 1 (or the one asked for), the
// game's page size.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);

export const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--force-color-profile=srgb', '--hide-scrollbars'];

// Returns { context, page, close } or throws an Error whose `missing` is set when the browser
// or playwright-core is not installed.
export async function openBrowser({ executablePath = '/usr/bin/chromium', width, height, scale = 1 }) {
  let chromium;
  try {
    ({ chromium } = require('playwright-core'));
  } catch {
    throw Object.assign(new Error('playwright-core is missing; run scripts/setup (npm install) first'), { missing: true });
  }
  if (!fs.existsSync(executablePath)) {
    throw Object.assign(new Error(`no browser at ${executablePath}; install the chromium package`), { missing: true });
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordheap-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width, height }, deviceScaleFactor: scale, args: CHROMIUM_ARGS,
  });
  const page = context.pages()[0] || (await context.newPage());
  return {
    context, page,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}
