// A headless Chromium driven over the DevTools protocol on a pipe: the page
// under test in a fresh profile, no network of its own, no sandbox only when
// run as root (Chromium refuses to start a sandbox there).
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

function findChromium() {
  for (const name of ["chromium", "chromium-headless-shell", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$1"', "sh", name], { encoding: "utf8" }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH");
}

class Browser {
  static async launch(extraArgs = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zanthic-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                  "--remote-debugging-pipe", "--hide-scrollbars", "--force-color-profile=srgb", ...extraArgs];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const child = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
                                                env: { ...process.env, TZ: "UTC" } });
    child.stderr.on("data", () => {});
    const b = new Browser(child, profile);
    await b.send("Target.setDiscoverTargets", { discover: true });
    return b;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on("data", chunk => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else {
          for (const l of this.listeners) l(message);
        }
      }
    });
    this.exited = new Promise(resolve => child.on("exit", resolve));
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // A new tab of width x height CSS pixels at a device pixel ratio; before
  // its page loads, script (if any) runs in it.
  async newPage({ width = 800, height = 600, dpr = 1, script = "", locale = "" } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank", newWindow: true, width, height });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Network.enable");
    await page.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: dpr, mobile: false });
    await page.send("Emulation.setTimezoneOverride", { timezoneId: "UTC" });
    if (locale) {
      // The browser's language (navigator.language) and its formats.
      const { userAgent } = await page.send("Browser.getVersion");
      await page.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: locale });
      await page.send("Emulation.setLocaleOverride", { locale });
    }
    if (script) await page.send("Page.addScriptToEvaluateOnNewDocument", { source: script });
    return page;
  }

  async close() {
    try { await Promise.race([this.send("Browser.close"), new Promise(r => setTimeout(r, 3000))]); } catch (e) { /* gone */ }
    // Only the process this driver started.
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    await this.exited;
    // Its helper processes may still be writing the profile for a moment.
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (e) {
      console.error("left behind: " + this.profile);
    }
  }
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.requests = [];
    this.errors = [];
    browser.listeners.push(m => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Network.requestWillBeSent") this.requests.push(m.params.request.url);
      if (m.method === "Runtime.exceptionThrown") this.errors.push(JSON.stringify(m.params.exceptionDetails));
      if (m.method === "Page.loadEventFired" && this.onLoad) this.onLoad();
    });
  }
  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) {
    const loaded = new Promise(resolve => { this.onLoad = resolve; });
    await this.send("Page.navigate", { url });
    await loaded;
    // The module is compiled and the clock started.
    await this.waitFor("typeof Module !== 'undefined' && Module.calledRun === true && Module._zanthic_paint_count() > 0");
  }

  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error("page: " + JSON.stringify(r.exceptionDetails));
    return r.result.value;
  }

  async waitFor(expression, ms = 10000) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (await this.eval(expression)) return;
      await sleep(50);
    }
    throw new Error("timed out waiting for " + expression + (this.errors.length ? ": " + this.errors.join("; ") : ""));
  }

  mouse(x, y) { return this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y }); }

  // The canvas as RGBA bytes with its size.
  async pixels() {
    const r = await this.eval(`(() => {
      const c = document.getElementById("clock");
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let s = "";
      for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, data: btoa(s) };
    })()`);
    return { width: r.width, height: r.height, channels: 4, data: Buffer.from(r.data, "base64") };
  }
}

function sleep(ms) { return new Promise(r => setTimeout(r, ms)); }

// A script that stops the page's clock at one moment (ms since 1970, UTC):
// Date says that moment, the monotonic clock runs on.
function fixedTime(ms) {
  return `(() => { const D = Date, T = ${ms};
    function F(...a) { if (!new.target) return new D(T).toString(); return a.length ? new D(...a) : new D(T); }
    F.prototype = D.prototype; F.now = () => T; F.UTC = D.UTC; F.parse = D.parse;
    globalThis.Date = F; })();`;
}

module.exports = { Browser, sleep, fixedTime };
