// Divides pages into systems the way the layout script does, every step rounded to a 32-bit
// float with Math.fround. Reads [[firstBar, lastBar, systemCount], ...] as JSON from the file
// named by the first argument; prints [[[first, last], ...], ...].
'use strict';
const fs = require('fs');

const f32 = Math.fround;
const maxSystems = 10000;
const roundHalfAway = (x) => Math.sign(x) * Math.floor(Math.abs(x) + 0.5);
const clampInt = (x) => Math.min(2147483647, Math.max(-2147483648, x));

function divide(firstBar, lastBar, systemCount) {
  let bars = lastBar + 1 - firstBar;
  if (bars < 0) bars = 1;
  const count = systemCount <= 0 ? 1 : systemCount;
  const step = f32(f32(bars) / f32(count));
  const limit = f32(lastBar + 1);
  let position = f32(firstBar);
  const systems = [];
  while (position < limit && systems.length < maxSystems) {
    const first = clampInt(Math.trunc(roundHalfAway(position)));
    const next = f32(position + step);
    if (next === position) break;
    position = next;
    const last = Math.min(lastBar, Math.trunc(roundHalfAway(position)) - 1);
    systems.push([first, last]);
  }
  return systems;
}

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
process.stdout.write(JSON.stringify(cases.map(([f, l, c]) => divide(f, l, c))));
