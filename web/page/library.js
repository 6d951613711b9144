// The page's side of the clock's calls into the browser: its canvas, CSS
// and long date (linked with --js-library).
mergeInto(LibraryManager.library, {
  js_canvas_resize: function(cx, cy) {
    const c = Module.canvas;
    c.width = cx;
    c.height = cy;
    Module.ctx = c.getContext("2d", {alpha: false});
    Module.ctx.fillStyle = "#000";
    Module.ctx.fillRect(0, 0, cx, cy);
  },
  js_canvas_font: function(face, px, weight, italic, ascent, descent) {
    const ctx = Module.ctx;
    let family = UTF8ToString(face);
    // A family name in quotes, whatever it holds, but a generic one as it
    // is; none means sans-serif.
    if (family === "" || family === "System")
        family = "sans-serif";
    else if (!/^(serif|sans-serif|monospace|cursive|fantasy|system-ui)$/i.test(family))
        family = '"' + family.replace(/["\\]/g, "") + '", sans-serif';
    ctx.font = (italic ? "italic " : "") + weight + " " + px + "px " + family;
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = "left";
    const m = ctx.measureText("Mg");
    HEAP32[ascent >> 2] = Math.ceil(m.fontBoundingBoxAscent);
    HEAP32[descent >> 2] = Math.ceil(m.fontBoundingBoxDescent);
  },
  js_canvas_clip: function(on, x, y, cx, cy) {
    const ctx = Module.ctx;
    if (on) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, cx, cy);
        ctx.clip();
    } else {
        ctx.restore();
    }
  },
  js_canvas_fill_style: function(r, g, b) {
    Module.ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
  },
  js_canvas_fill: function(x, y, cx, cy) {
    Module.ctx.fillRect(x, y, cx, cy);
  },
  js_canvas_measure: function(text, size) {
    return Math.round(Module.ctx.measureText(UTF8ToString(text, size)).width);
  },
  js_canvas_text: function(text, size, x, y) {
    Module.ctx.fillText(UTF8ToString(text, size), x, y);
  },
  js_css_colour: function(text) {
    const ctx = document.createElement("canvas").getContext("2d");
    const value = UTF8ToString(text).trim();
    // Either sentinel reads back unchanged only when the text is no colour.
    ctx.fillStyle = "#010203";
    ctx.fillStyle = value;
    const a = ctx.fillStyle;
    ctx.fillStyle = "#040506";
    ctx.fillStyle = value;
    if (ctx.fillStyle !== a || value === "")
        return -1;
    // Read back as "#rrggbb", or "rgba(r, g, b, a)" when not opaque: the
    // clock draws the colour itself, without its alpha.
    const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(a);
    const rgb = hex ? hex.slice(1).map(h => parseInt(h, 16)) : (a.match(/[0-9.]+/g) || []).slice(0, 3).map(Number);
    if (rgb.length !== 3)
        return -1;
    return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
  },
  js_css_font: function(text, family, size, px, weight, italic) {
    const style = document.createElement("span").style;
    style.font = UTF8ToString(text);
    if (!style.fontFamily)
        return 0;
    let size_px = parseFloat(style.fontSize);
    if (/pt$/.test(style.fontSize)) size_px = size_px * 96 / 72;
    if (!/(px|pt)$/.test(style.fontSize) || !(size_px > 0)) return 0;
    const first = style.fontFamily.split(",")[0].trim().replace(/^["']|["']$/g, "");
    stringToUTF8(first, family, size);
    HEAP32[px >> 2] = Math.round(size_px);
    const w = style.fontWeight === "bold" ? 700 : parseInt(style.fontWeight, 10) || 400;
    HEAP32[weight >> 2] = w;
    HEAP32[italic >> 2] = /italic|oblique/.test(style.fontStyle) ? 1 : 0;
    return 1;
  },
  js_long_date: function(year, month, day, out, size) {
    const date = new Date(year, month - 1, day, 12);
    let text = "";
    try {
        text = date.toLocaleDateString(navigator.languages && navigator.languages.length ? navigator.languages : undefined,
                                       {weekday: "long", year: "numeric", month: "long", day: "numeric"});
    } catch (e) {
        return 0;
    }
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text) < size ? 1 : 0;
  },
});
