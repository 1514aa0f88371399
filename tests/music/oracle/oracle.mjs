// Writes the independent answers that the music theory oracle test compares against:
//   node oracle.mjs <output.json>
import { ChordType, Interval, Key, Note } from "tonal";
import { writeFileSync } from "node:fs";

const letters = ["C", "D", "E", "F", "G", "A", "B"];
const accidentals = { "-2": "bb", "-1": "b", "0": "", "1": "#", "2": "##" };
const isPerfectClass = (n) => [1, 4, 5].includes(((n - 1) % 7) + 1);
const qualitiesOf = (n) => (isPerfectClass(n) ? ["P", "d", "A"] : ["M", "m", "d", "A"]);

const intervals = [];
for (const letter of letters)
  for (let alt = -2; alt <= 2; ++alt)
    for (let number = 1; number <= 13; ++number)
      for (const sign of ["", "-"])
        for (const quality of qualitiesOf(number)) {
          const from = letter + accidentals[alt] + "4";
          const interval = sign + number + quality;
          const to = Note.get(Note.transpose(from, interval));
          const back = Interval.get(Interval.distance(from, to.name));
          intervals.push({
            from,
            interval,
            to: { name: to.name, letter: to.letter, alt: to.alt, oct: to.oct },
            distance: { name: back.name, num: back.num, q: back.q },
          });
        }

const keys = [];
for (const letter of letters)
  for (const acc of ["", "#", "b"]) {
    const tonic = letter + acc;
    keys.push({ tonic, major: Key.majorKey(tonic).alteration, minor: Key.minorKey(tonic).alteration });
  }

const chords = ChordType.all().map((t) => ({ name: t.name, aliases: t.aliases, chroma: t.chroma }));

writeFileSync(process.argv[2], JSON.stringify({ intervals, keys, chords }, null, 1));
