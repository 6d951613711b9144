// The page's frame against the X11 hack's for the same settings, time and
// pointer: both run the same clock model, so the glyphs must sit in the same
// places; the pixels may differ only as two rasterisers of one font do.
//   frame_test.js <site folder> <hack>   (on an X display of 1024 x 768 or more)
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, sleep, fixedTime } = require("./browser.js");
const { compare } = require("./compare.js");

const [site, hack] = process.argv.slice(2);
const W = 800, H = 600, X = 330, Y = 270;
const WHEN = Date.UTC(2027, 0, 4, 10, 8, 30);
const FAKETIME = "2027-01-04 10:08:30";  // frozen: the hands as at WHEN
const SETTLE_MS = 3500;
// Tolerances: each frame's ink within 2 pixels of the other's, for all but
// 3% of it; the ink's extent within 3 pixels; its amount within 20%.
const RADIUS = 2, SHARE = 0.97, BOUNDS = 3, AMOUNT = 0.2;

const cases = [
  { name: "date ring, Arabic numerals, default colours",
    query: { Font: "24px DejaVu Sans", RotationSpeed: "0" },
    hack: ["-font", "DejaVu Sans:pixelsize=24", "-rotation-speed", "0"] },
  { name: "own text, Roman numerals, three colours",
    query: { Font: "bold 20px DejaVu Serif", RotationSpeed: "0", Face: "1", Color: "lime", DateColor: "#ffa500",
             SecondHandColor: "rgb(80, 160, 255)", CustomText: "Zanthic Ωμέγα ∞ 2027" },
    hack: ["-font", "DejaVu Serif:pixelsize=20:bold", "-rotation-speed", "0", "-face", "roman", "-color", "#00ff00",
           "-date-color", "#ffa500", "-second-hand-color", "#50a0ff", "-custom-text", "Zanthic Ωμέγα ∞ 2027"] },
];

function faketimeLibrary() {
  for (const dir of ["/usr/lib/x86_64-linux-gnu/faketime", "/usr/lib/aarch64-linux-gnu/faketime", "/usr/lib/faketime"]) {
    const lib = path.join(dir, "libfaketime.so.1");
    if (fs.existsSync(lib)) return lib;
  }
  throw new Error("libfaketime not found");
}

async function hackFrame(args) {
  const child = spawn(hack, args, { stdio: "ignore", env: { ...process.env, TZ: "UTC", LD_PRELOAD: faketimeLibrary(),
                                                            FAKETIME, FAKETIME_DONT_FAKE_MONOTONIC: "1" } });
  try {
    await sleep(500);
    execFileSync("xdotool", ["mousemove", String(X), String(Y)]);
    await sleep(SETTLE_MS);
    if (child.exitCode !== null) throw new Error("the hack ended early");
    const data = execFileSync("import", ["-window", "root", "-crop", `${W}x${H}+0+0`, "-depth", "8", "rgb:-"],
                              { maxBuffer: 64 << 20 });
    return { width: W, height: H, channels: 3, data };
  } finally {
    child.kill("SIGTERM");
  }
}

async function pageFrame(browser, query) {
  const page = await browser.newPage({ width: W, height: H, script: fixedTime(WHEN) });
  const url = "file://" + path.resolve(site, "index.html") + "?" + new URLSearchParams(query);
  await page.goto(url);
  await page.mouse(X, Y);
  await sleep(SETTLE_MS);
  return page.pixels();
}

(async () => {
  const browser = await Browser.launch();
  let failed = 0;
  try {
    for (const c of cases) {
      const a = await pageFrame(browser, c.query);
      const b = await hackFrame(c.hack);
      const r = compare(a, b, RADIUS);
      const ok = r.inkA > 500 && r.inkB > 500 && r.aNearB >= SHARE && r.bNearA >= SHARE && r.boundsOff <= BOUNDS &&
                 Math.abs(r.inkA - r.inkB) <= AMOUNT * Math.max(r.inkA, r.inkB);
      console.log(`${ok ? "ok  " : "FAIL"} ${c.name}: ink ${r.inkA} (page) / ${r.inkB} (hack), ` +
                  `page near hack ${r.aNearB.toFixed(4)}, hack near page ${r.bNearA.toFixed(4)}, ` +
                  `extent page ${r.boundsA} hack ${r.boundsB} (off by ${r.boundsOff})`);
      if (!ok) {
        failed++;
        if (process.env.ZANTHIC_WEB_KEEP) {
          fs.writeFileSync(path.join(os.tmpdir(), "page.rgba"), a.data);
          fs.writeFileSync(path.join(os.tmpdir(), "hack.rgb"), b.data);
        }
      }
    }
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
