// An independent Standard MIDI File reader and writer for the MIDI transfer tests.
//   node midi-oracle.js read <file.mid>               prints the parsed file as JSON
//   node midi-oracle.js write <description.json> <file.mid>
// A description is the library's own form, except that each event gives its absolute "tick"
// instead of "deltaTime" (events are taken in tick order, equal ticks in the order given) and
// the header may give "rawTimeDivision" to store a division the library would not write (0).
'use strict';
const fs = require('fs');
const { parseMidi, writeMidi } = require('midi-file');

function withDeltaTimes(track) {
  const ordered = track.map((event, index) => ({ event, index }))
    .sort((a, b) => (a.event.tick - b.event.tick) || (a.index - b.index));
  let last = 0;
  return ordered.map(({ event }) => {
    const { tick, ...rest } = event;
    const out = { ...rest, deltaTime: tick - last };
    last = tick;
    return out;
  });
}

function write(descriptionFile, midiFile) {
  const description = JSON.parse(fs.readFileSync(descriptionFile, 'utf8'));
  const bytes = Buffer.from(writeMidi({
    header: description.header,
    tracks: description.tracks.map(withDeltaTimes),
  }, { running: false }));
  if (description.header.rawTimeDivision !== undefined)
    bytes.writeUInt16BE(description.header.rawTimeDivision & 0xFFFF, 12);
  fs.writeFileSync(midiFile, bytes);
}

const [command, ...args] = process.argv.slice(2);
if (command === 'read')
  process.stdout.write(JSON.stringify(parseMidi(fs.readFileSync(args[0]))));
else if (command === 'write')
  write(args[0], args[1]);
else {
  process.stderr.write('usage: midi-oracle.js read <file> | write <description> <file>\n');
  process.exit(2);
}
