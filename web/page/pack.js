// pack.js <glue.js> <module.wasm> <index.html> <site folder> <version>:
// the page's folder. The module stays a file of its own for hosts, which
// stream it; a page opened from a file can fetch nothing, so the glue
// carries a copy it uses only there.
"use strict";
const fs = require("fs");
const path = require("path");
const [glue, wasm, page, site, version] = process.argv.slice(2);
const bytes = fs.readFileSync(wasm);
const prelude =
    'if (typeof location !== "undefined" && location.protocol === "file:")\n' +
    '    Module.wasmBinary = Uint8Array.from(atob("' + bytes.toString("base64") + '"), c => c.charCodeAt(0));\n';
fs.writeFileSync(path.join(site, "zanthic.js"), prelude + fs.readFileSync(glue, "utf8"));
fs.writeFileSync(path.join(site, "zanthic.wasm"), bytes);
fs.writeFileSync(path.join(site, "index.html"), fs.readFileSync(page, "utf8").replace(/@VERSION@/g, version));
