// Two frames of the same clock compared as ink: pixels brighter than a
// threshold in any channel. Rasterisers differ in hinting and anti-aliasing,
// so each frame's ink must lie within a small distance of the other's.
"use strict";

const kInk = 96;  // of 255, in the brightest channel

function inkMask(frame) {
  const { width, height, channels, data } = frame;
  const mask = new Uint8Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    const o = i * channels;
    mask[i] = Math.max(data[o], data[o + 1], data[o + 2]) > kInk ? 1 : 0;
  }
  return mask;
}

// The share of a's ink with ink of b within radius pixels (a square around it).
function covered(a, b, width, height, radius) {
  let ink = 0, near = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (!a[y * width + x]) continue;
      ++ink;
      let found = false;
      for (let dy = -radius; dy <= radius && !found; ++dy) {
        const yy = y + dy;
        if (yy < 0 || yy >= height) continue;
        for (let dx = -radius; dx <= radius; ++dx) {
          const xx = x + dx;
          if (xx >= 0 && xx < width && b[yy * width + xx]) { found = true; break; }
        }
      }
      if (found) ++near;
    }
  }
  return { ink, share: ink ? near / ink : 0 };
}

function bounds(mask, width, height) {
  let l = width, t = height, r = -1, b = -1;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      if (mask[y * width + x]) { l = Math.min(l, x); t = Math.min(t, y); r = Math.max(r, x); b = Math.max(b, y); }
  return [l, t, r, b];
}

// The figures the frames are judged by.
function compare(a, b, radius = 2) {
  if (a.width !== b.width || a.height !== b.height) throw new Error("frames of different sizes");
  const ma = inkMask(a), mb = inkMask(b);
  const ab = covered(ma, mb, a.width, a.height, radius);
  const ba = covered(mb, ma, a.width, a.height, radius);
  const ra = bounds(ma, a.width, a.height), rb = bounds(mb, a.width, a.height);
  return { inkA: ab.ink, inkB: ba.ink, aNearB: ab.share, bNearA: ba.share,
           boundsA: ra, boundsB: rb, boundsOff: Math.max(...ra.map((v, i) => Math.abs(v - rb[i]))) };
}

module.exports = { compare, inkMask, bounds };
