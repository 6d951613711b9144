// The page in headless Chromium: loading from a file and from a host with no
// other network, the settings through the URL and local storage, the pointer
// and touch, the browser's language, the device pixel ratio, and a canvas
// left alone when nothing changes or nobody can see it.
//   page_test.js <site folder>
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const { Browser, sleep, fixedTime } = require("./browser.js");
const { inkMask, bounds } = require("./compare.js");

const site = path.resolve(process.argv[2]);
const WHEN = Date.UTC(2027, 0, 4, 10, 8, 30);
const pageUrl = query => "file://" + path.join(site, "index.html") + (query ? "?" + query : "");
const still = "Font=24px%20DejaVu%20Sans&RotationSpeed=0";

let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
}

// Counts, from inside the page, its frames and every drawing call on the canvas.
const counting = `(() => {
  window.__calls = 0;
  for (const m of ["fillText", "fillRect", "clearRect", "drawImage", "putImageData", "strokeText"]) {
    const f = CanvasRenderingContext2D.prototype[m];
    CanvasRenderingContext2D.prototype[m] = function (...a) { window.__calls++; return f.apply(this, a); };
  }
})();`;
const countFrames = `(() => { window.__frames = 0; const f = Module._zanthic_frame;
  Module._zanthic_frame = () => { window.__frames++; return f(); }; return true; })()`;

function inkOf(frame) {
  const m = inkMask(frame);
  let n = 0;
  for (const v of m) n += v;
  const [l, t, r, b] = bounds(m, frame.width, frame.height);
  return { n, l, t, r, b, cx: (l + r) / 2, cy: (t + b) / 2, w: r - l };
}
function same(a, b) { return a.data.equals(b.data); }

async function settings(page) {
  return page.eval(`(() => { const o = {}; for (let i = 0; i < Module._zanthic_setting_count(); ++i)
    o[Module.UTF8ToString(Module._zanthic_setting_name(i))] = Module.UTF8ToString(Module._zanthic_setting_get(i, 0));
    return o; })()`);
}

async function testSettings(browser) {
  const page = await browser.newPage({ script: fixedTime(WHEN) });
  const text = "時計 ✓ Привет مرحبا";
  const q = new URLSearchParams({ Color: "#00ff00", Face: "1", CustomText: text, Font: "italic bold 30px serif",
                                  TrackingSpeed: "0.25", DateColor: "not a colour", RotationSpeed: "NaN", Bogus: "1" });
  await page.goto(pageUrl(q.toString()));
  let s = await settings(page);
  check(s.Color === "#00ff00" && s.SecondHandColor === "#00ff00" && s.DateColor === "#00ff00",
        "a colour from the URL, the followers with it, a bad colour ignored: " + [s.Color, s.DateColor, s.SecondHandColor]);
  check(s.Face === "1" && s.CustomText === text && s.UseCustomText === "1", "numerals and a text in four scripts from the URL");
  check(s.Font === "italic bold 30px serif", "a CSS font from the URL: " + s.Font);
  check(s.TrackingSpeed === "0.25" && s.RotationSpeed === "-0.001", "a real, and a real that is no number ignored");
  check((await inkOf(await page.pixels())).n > 1000, "the text in four scripts drawn");

  // The panel writes the URL and local storage.
  await page.eval(`(() => { document.getElementById("open").click(); const f = document.getElementById("settings");
    f.elements.Color.value = "rgb(255, 128, 0)"; f.elements.Color.dispatchEvent(new Event("change", {bubbles: true}));
    f.elements.Face.value = "0"; f.elements.Face.dispatchEvent(new Event("change", {bubbles: true})); })()`);
  const search = await page.eval("location.search");
  const stored = await page.eval("localStorage.getItem('zanthic.settings')");
  const written = new URLSearchParams(search);
  check(written.get("Color") === "#ff8000" && !written.has("DateColor") && !written.has("Face") && written.get("CustomText") === text &&
        written.get("Font") === "italic bold 30px serif" && !written.has("Bogus") && !written.has("RotationSpeed"),
        "the panel's change in the URL, defaults left out: " + decodeURIComponent(search));
  check(stored === search.slice(1), "the same settings in local storage");

  // Read back from the URL it wrote, and from storage alone.
  const before = await settings(page);
  await page.goto(pageUrl(search.slice(1)));
  check(JSON.stringify(await settings(page)) === JSON.stringify(before), "the written URL reads back as the same settings");
  await page.goto(pageUrl(""));
  check(JSON.stringify(await settings(page)) === JSON.stringify(before), "a page without a query takes local storage's");
  await page.goto(pageUrl("Color=blue"));
  s = await settings(page);
  check(s.Color === "#0000ff" && s.CustomText === text, "the URL wins over storage, value by value");
  // A date colour of its own is kept, even the default one.
  await page.eval(`(() => { const f = document.getElementById("settings");
    f.elements.DateColor.value = "red"; f.elements.DateColor.dispatchEvent(new Event("change", {bubbles: true})); })()`);
  await page.goto(pageUrl((await page.eval("location.search")).slice(1)));
  s = await settings(page);
  check(s.Color === "#0000ff" && s.DateColor === "#ff0000" && s.SecondHandColor === "#0000ff",
        "a follower's own colour kept through the URL: " + [s.Color, s.DateColor, s.SecondHandColor]);
  await page.eval(`document.getElementById("reset").click()`);
  check((await page.eval("location.search")) === "" && (await page.eval("localStorage.getItem('zanthic.settings')")) === "",
        "defaults clear the URL and storage");
}

async function testFrames(browser) {
  const page = await browser.newPage({ script: fixedTime(WHEN) + counting });
  await page.goto(pageUrl(still));
  check(page.requests.every(u => u.startsWith("file://")) && page.errors.length === 0,
        "from a file: nothing fetched but the folder's files, no errors");
  await page.mouse(500, 200);
  await sleep(2500);
  const settled = inkOf(await page.pixels());
  check(Math.abs(settled.cx - 500) <= 6 && Math.abs(settled.cy - 200) <= 6, `the clock settles at the pointer (${settled.cx}, ${settled.cy})`);
  // The time stands still and so does the ring: nothing changes, nothing is drawn.
  await page.eval(countFrames);
  await page.eval("window.__calls = 0");
  const paints = await page.eval("Module._zanthic_paint_count()");
  await sleep(2000);
  const frames = await page.eval("window.__frames");
  check((await page.eval("window.__calls")) === 0 && (await page.eval("Module._zanthic_paint_count()")) === paints,
        `a clock at rest leaves the canvas alone (${frames} frames in 2 s)`);
  check(frames <= 4, "and a resting clock takes a frame at most each second");

  // Touch moves it as the pointer does.
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 200, y: 400 }] });
  await page.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: 220, y: 420 }] });
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await sleep(2500);
  const touched = inkOf(await page.pixels());
  check(Math.abs(touched.cx - 220) <= 6 && Math.abs(touched.cy - 420) <= 6, `the clock follows a finger (${touched.cx}, ${touched.cy})`);

  // A mouse leaving the window sends it home.
  await page.mouse(600, 150);
  await sleep(200);
  await page.mouse(900, 150);
  await sleep(2500);
  const home = inkOf(await page.pixels());
  check(Math.abs(home.cx - 400) <= 6 && Math.abs(home.cy - 300) <= 6, `a mouse leaving sends the clock to the middle (${home.cx}, ${home.cy})`);

  // Hidden (the window minimised): no frame runs at all.
  const { windowId } = await page.send("Browser.getWindowForTarget", { targetId: page.targetId });
  await page.mouse(400, 300);
  await page.send("Browser.setWindowBounds", { windowId, bounds: { windowState: "minimized" } });
  await page.waitFor("document.hidden");
  await page.eval("window.__frames = 0; window.__calls = 0");
  await sleep(2000);
  const hiddenFrames = await page.eval("window.__frames");
  const hiddenCalls = await page.eval("window.__calls");
  check(hiddenFrames === 0 && hiddenCalls === 0, `no frames while hidden (${hiddenFrames} frames, ${hiddenCalls} drawing calls)`);
  await page.send("Browser.setWindowBounds", { windowId, bounds: { windowState: "normal" } });
  await page.waitFor("!document.hidden");
  await sleep(300);
  const shown = inkOf(await page.pixels());
  check(Math.abs(shown.cx - 400) <= 6 && Math.abs(shown.cy - 300) <= 6, "shown again, the clock is where the steps missed took it");

  // The ring turning: the canvas changes by itself.
  await page.goto(pageUrl("Font=24px%20DejaVu%20Sans"));
  await sleep(1500);
  const a = await page.pixels();
  await sleep(700);
  check(!same(a, await page.pixels()), "the ring turns");

  // A click asks for the full screen.
  await page.send("Input.dispatchMouseEvent", { type: "mousePressed", x: 100, y: 100, button: "left", clickCount: 1 });
  await page.send("Input.dispatchMouseEvent", { type: "mouseReleased", x: 100, y: 100, button: "left", clickCount: 1 });
  await page.waitFor("document.fullscreenElement !== null", 3000).then(() => check(true, "a click goes full screen"),
                                                                     e => check(false, "a click goes full screen: " + e.message));
}

// Left alone, the clock wanders within 30 s to 5 min: the page's time run
// ahead (virtual time) by a little over 5 min.
async function testWander(browser) {
  const page = await browser.newPage({ script: fixedTime(WHEN) });
  await page.goto(pageUrl(still));
  await page.mouse(500, 200);
  await sleep(2500);
  await page.send("Emulation.setVirtualTimePolicy", { policy: "advance", budget: 310000 });
  await page.waitFor("performance.now() > 310000", 20000);
  const f = await page.pixels();
  const ink = inkOf(f);
  check(Math.hypot(ink.cx - 500, ink.cy - 200) > 30 && ink.l >= 0 && ink.t >= 0 && ink.r < f.width && ink.b < f.height,
        `left alone, the clock wanders to another place in the window (${ink.cx}, ${ink.cy})`);
  await page.send("Target.closeTarget", { targetId: page.targetId });
}

async function testDprAndLanguage(browser) {
  const one = await browser.newPage({ script: fixedTime(WHEN) });
  await one.goto(pageUrl(still));
  const two = await browser.newPage({ dpr: 2, script: fixedTime(WHEN) });
  await two.goto(pageUrl(still));
  await sleep(2500);
  const a = inkOf(await one.pixels());
  const f2 = await two.pixels();
  const b = inkOf(f2);
  check(f2.width === 1600 && f2.height === 1200, `at a device pixel ratio of 2 the canvas has the device's pixels (${f2.width} x ${f2.height})`);
  check(Math.abs(b.w / a.w - 2) < 0.08 && Math.abs(b.cx - 2 * a.cx) <= 8, `and the clock is drawn at twice the size (${a.w} -> ${b.w} pixels)`);

  // The date in the browser's language is the text the browser gives for it.
  const de = await browser.newPage({ locale: "de-DE", script: fixedTime(WHEN) });
  await de.goto(pageUrl(still + "&DateInMyLanguage=1"));
  const words = await de.eval("new Date().toLocaleDateString(navigator.language, {weekday: 'long', year: 'numeric', month: 'long', day: 'numeric'})");
  await sleep(2500);
  const german = await de.pixels();
  await de.goto(pageUrl(still + "&CustomText=" + encodeURIComponent(words + " ")));
  await sleep(2500);
  check(words.startsWith("Montag") && same(german, await de.pixels()), `the date in the browser's language: "${words}"`);
  await de.goto(pageUrl(still));
  await sleep(2500);
  check(!same(german, await de.pixels()), "and in English when the setting is off");
}

async function testHost(browser) {
  // Any static host: here a local one, which must be asked for the module.
  const asked = [];
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
    asked.push(name);
    const file = path.join(site, name);
    if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    res.end(fs.readFileSync(file));
  });
  await new Promise(r => server.listen(0, "127.0.0.1", r));
  try {
    const origin = `http://127.0.0.1:${server.address().port}`;
    const page = await browser.newPage({ script: fixedTime(WHEN) });
    await page.goto(origin + "/?" + still);
    check(asked.join() === "index.html,zanthic.js,zanthic.wasm" && page.requests.every(u => u.startsWith(origin + "/")) && page.errors.length === 0,
          "from a host: the module streamed, nothing else fetched (" + asked.join(", ") + ")");
  } finally {
    server.close();
  }
}

(async () => {
  const browser = await Browser.launch();
  try {
    await testSettings(browser);
    await testFrames(browser);
    await testWander(browser);
    await testDprAndLanguage(browser);
    await testHost(browser);
  } finally {
    await browser.close();
  }
  console.log(failures ? `${failures} failed` : "all passed");
  process.exit(failures ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
