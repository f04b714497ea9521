// Puts the page together into dist/: index.html with the style sheet inline, and quantora.js with
// the WebAssembly module's script (the .wasm embedded) as text, the worker's code as text, and the
// page's code. The page starts the worker and its own module instance from Blob URLs made of
// these texts, so nothing is fetched at run time and the page works from file://.
//
//   node bundle.mjs MODULE_JS PAGE_DIR DIST_DIR
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [moduleJs, pageDir, distDir] = process.argv.slice(2);
const read = (name) => readFileSync(join(pageDir, name), 'utf8');

// The page's code, in dependency order; each file sees the ones before it.
const pageScripts = ['latin1.js', 'options.js', 'editor.js', 'calculation.js', 'plot.js',
  'share.js', 'files.js', 'app.js'];

const script = [
  "'use strict';",
  `const QUANTORA_MODULE_SOURCE = ${JSON.stringify(readFileSync(moduleJs, 'utf8'))};`,
  `const QUANTORA_WORKER_SOURCE = ${JSON.stringify(read('worker.js'))};`,
  ...pageScripts.map((name) => `// ---- ${name}\n${read(name)}`),
].join('\n');

const html = read('index.html').replace('<!-- style -->', `<style>\n${read('style.css')}</style>`);

mkdirSync(distDir, { recursive: true });
writeFileSync(join(distDir, 'quantora.js'), script);
writeFileSync(join(distDir, 'index.html'), html);
