// Takes one fixture's picture in an open page: loads the fixture's query, moves the mouse the
// way the fixture says (hover and press looks, a tile picked), screenshots the game's canvas and
// checks that it equals the painted picture byte for byte. Shared by the capture tools.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const Images = require('./images.js');
const Render = require('../render.js');

// Returns { shot (RGBA image), snapshot (window.game.snapshot()), references }; throws when the
// screenshot differs from the painted picture (zoom or colour profile).
export async function shootFixture(page, pageUrl, fx) {
  await page.goto(pageUrl + '?' + fx.query);
  await page.waitForFunction(() => window.game && window.game.paints() > 0);
  await page.mouse.move(Render.WIDTH - 1, Render.HEIGHT - 1);
  if (fx.clickFirstTile) {
    const first = (await page.evaluate(() => window.game.snapshot())).free.find((t) => t.letter !== '*');
    await page.mouse.click(first.click.x, first.click.y);
    await page.mouse.move(Render.WIDTH - 1, Render.HEIGHT - 1);
  }
  if (fx.hover) {
    const b = Render.BUTTONS[fx.hover];
    await page.mouse.move(b.x + Math.floor(b.w / 2), b.y + Math.floor(b.h / 2));
    if (fx.press) await page.mouse.down();
  }
  const shot = Images.decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: Render.WIDTH, height: Render.HEIGHT } }));
  const painted = Buffer.from(await page.evaluate(() => window.game.pixels()), 'base64');
  for (let i = 0, j = 0; j < painted.length; i += 4, j += 3) {
    if (shot.data[i] !== painted[j] || shot.data[i + 1] !== painted[j + 1] || shot.data[i + 2] !== painted[j + 2]) {
      throw new Error(`${fx.name}: the screenshot differs from the painted picture at pixel ${j / 3} (zoom or colour profile?)`);
    }
  }
  const snapshot = await page.evaluate(() => window.game.snapshot());
  const references = await page.evaluate(() => window.game.references());
  if (fx.press) await page.mouse.move(0, 0);
  if (fx.press) await page.mouse.up();
  return { shot, snapshot, references };
}
