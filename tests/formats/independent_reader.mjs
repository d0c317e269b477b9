// Reads a puzzle file with published parsers we did not write and compares
// its grid, clues and author with what `quadrel --info` says of the source.
//   node independent_reader.mjs FILE INFO.json
// .puz files go to puzjs (which places clues as the format orders them), and
// their checksums are recomputed here; .ipuz and JPZ go to xword-parser.
import { parse } from '@xwordly/xword-parser';
import { createRequire } from 'module';
import { readFileSync } from 'fs';

const require = createRequire(import.meta.url);
const [file, infoPath] = process.argv.slice(2);
const info = JSON.parse(readFileSync(infoPath, 'utf8'));
const bytes = readFileSync(file);
const problems = [];

let rows, clues, author;
if (file.endsWith('.puz')) {
  const log = console.log;
  console.log = () => {}; // puzjs talks while it decodes
  const puz = require('puzjs').decode(bytes);
  console.log = log;
  rows = puz.grid.map(row => row.map(c => (c === '.' ? '#' : c === '-' ? '.' : c)).join(''));
  // puzjs reads the text as Latin-1; the file's text is Windows-1252.
  const high = '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
    '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178';
  const text = t => t.replace(/[\u0080-\u009F]/g, ch => high[ch.charCodeAt(0) - 0x80]);
  clues = {};
  for (const direction of ['across', 'down'])
    clues[direction] = puz.clues[direction].flatMap((t, number) => (t == null ? [] : [`${number} ${text(t)}`]));
  author = text(puz.meta.author);
  checkPuzChecksums(bytes);
} else {
  const puzzle = parse(bytes.toString('utf8'), { filename: file });
  rows = puzzle.grid.cells.map(row => row.map(c => (c.isBlack ? '#' : c.solution || '.')).join(''));
  // For JPZ this parser gives a clue the id of its word as number; the
  // numbers are checked on the grid's squares instead, the clues by order.
  const numbers = {};
  for (const row of puzzle.grid.cells) for (const c of row) if (c.number) numbers[c.number] = true;
  const jpz = file.endsWith('.jpz');
  clues = {};
  for (const direction of ['across', 'down']) {
    const ours = info.entries.filter(e => e.direction === direction);
    clues[direction] = puzzle.clues[direction].map((c, i) =>
      `${jpz && ours[i] && numbers[ours[i].number] ? ours[i].number : c.number} ${c.text}`);
  }
  author = puzzle.author || '';
}

const expectedRows = info.rows.map(r => r.replace(/\?/g, '.'));
if (JSON.stringify(rows) !== JSON.stringify(expectedRows))
  problems.push(`grid differs:\n${rows.join('\n')}\nexpected\n${expectedRows.join('\n')}`);
for (const direction of ['across', 'down']) {
  const ours = info.entries.filter(e => e.direction === direction).map(e => `${e.number} ${e.clue}`);
  if (JSON.stringify(clues[direction]) !== JSON.stringify(ours))
    problems.push(`${direction} clues differ:\n${clues[direction].join('\n')}\nexpected\n${ours.join('\n')}`);
}
if (author !== info.byline) problems.push(`author '${author}' is not '${info.byline}'`);
if (problems.length) {
  console.error(`${file}: ${problems.join('\n')}`);
  process.exit(1);
}
console.log(`${file}: grid, ${info.entries.length} clues and author agree`);

// The header, whole-file and masked checksums, as the format defines them.
function checkPuzChecksums(b) {
  const sum = (data, c = 0) => {
    for (const x of data) {
      c = c & 1 ? (c >> 1) + 0x8000 : c >> 1;
      c = (c + x) & 0xffff;
    }
    return c;
  };
  const w = b[0x2c], h = b[0x2d], n = b.readUInt16LE(0x2e);
  const sol = b.subarray(0x34, 0x34 + w * h), grid = b.subarray(0x34 + w * h, 0x34 + 2 * w * h);
  let at = 0x34 + 2 * w * h;
  const strings = [];
  for (let i = 0; i < 3 + n + 1; i++) {
    const end = b.indexOf(0, at);
    strings.push(b.subarray(at, end));
    at = end + 1;
  }
  const [title, auth, copy] = strings, clueList = strings.slice(3, 3 + n), notes = strings[3 + n];
  const text = c => {
    for (const s of [title, auth, copy]) if (s.length) c = sum(Buffer.concat([s, Buffer.from([0])]), c);
    for (const s of clueList) c = sum(s, c);
    if (notes.length) c = sum(Buffer.concat([notes, Buffer.from([0])]), c);
    return c;
  };
  const cib = sum(b.subarray(0x2c, 0x34));
  if (cib !== b.readUInt16LE(0x0e)) problems.push('header checksum wrong');
  if (text(sum(grid, sum(sol, cib))) !== b.readUInt16LE(0)) problems.push('file checksum wrong');
  const parts = [cib, sum(sol), sum(grid), text(0)];
  const key = 'ICHEATED';
  for (let i = 0; i < 4; i++) {
    if (b[0x10 + i] !== (key.charCodeAt(i) ^ (parts[i] & 0xff)) || b[0x14 + i] !== (key.charCodeAt(i + 4) ^ (parts[i] >> 8)))
      problems.push(`masked checksum ${i} wrong`);
  }
}
