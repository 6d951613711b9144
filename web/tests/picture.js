// picture.js <site folder> <out.png> [query]: the page in headless Chromium
// at 17 May 2024, 10:09:30, the pointer at the window's centre, settled.
"use strict";
const fs = require("fs");
const path = require("path");
const { Browser, sleep, fixedTime } = require("./browser.js");

const [site, out, query = "Font=bold%2036px%20DejaVu%20Serif&Color=gold&DateColor=deepskyblue&SecondHandColor=tomato"] =
    process.argv.slice(2);
const W = 1024, H = 640;

(async () => {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage({ width: W, height: H, script: fixedTime(Date.UTC(2024, 4, 17, 10, 9, 30)) });
    await page.goto("file://" + path.resolve(site, "index.html") + "?" + query);
    await page.mouse(W / 2, H / 2);
    await sleep(4000);
    const shot = await page.send("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(out, Buffer.from(shot.data, "base64"));
  } finally {
    await browser.close();
  }
})().catch(e => { console.error(e); process.exit(1); });
