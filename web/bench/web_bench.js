// The page's frame cost and its frames while hidden, in headless Chromium:
//   web_bench.js <site folder> [frames]
// prints "web <us per frame> <frames/s> <paints/s> <frames while hidden, 5 s>"
// for a 1920 x 1080 window, the ring turning and the pointer circling.
"use strict";
const path = require("path");
const { Browser, sleep } = require("../tests/browser.js");

const [site, count = "200"] = process.argv.slice(2);
const FRAMES = Math.max(20, parseInt(count, 10) || 200);

(async () => {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage({ width: 1920, height: 1080 });
    await page.goto("file://" + path.resolve(site, "index.html") + "?Font=bold%2032px%20DejaVu%20Sans");
    // Each frame's time inside the module: the step, the measuring, the drawing calls.
    await page.eval(`(() => { window.__spent = 0; window.__frames = 0; const f = Module._zanthic_frame;
      Module._zanthic_frame = () => { const t = performance.now(); const r = f(); window.__spent += performance.now() - t;
                                      window.__frames++; return r; }; return true; })()`);
    const t0 = Date.now();
    const p0 = await page.eval("Module._zanthic_paint_count()");
    let i = 0;
    while ((await page.eval("window.__frames")) < FRAMES) {
      const a = (i++ / 20) * Math.PI;
      await page.mouse(960 + Math.round(300 * Math.cos(a)), 540 + Math.round(200 * Math.sin(a)));
      await sleep(50);
    }
    const seconds = (Date.now() - t0) / 1000;
    const frames = await page.eval("window.__frames");
    const spent = await page.eval("window.__spent");
    const paints = (await page.eval("Module._zanthic_paint_count()")) - p0;

    const { windowId } = await page.send("Browser.getWindowForTarget", { targetId: page.targetId });
    await page.send("Browser.setWindowBounds", { windowId, bounds: { windowState: "minimized" } });
    await page.waitFor("document.hidden");
    await page.eval("window.__frames = 0");
    await sleep(5000);
    const hidden = await page.eval("window.__frames");
    console.log(`web ${(spent * 1000 / frames).toFixed(1)} ${(frames / seconds).toFixed(1)} ${(paints / seconds).toFixed(1)} ${hidden}`);
  } finally {
    await browser.close();
  }
})().catch(e => { console.error(e); process.exit(1); });
