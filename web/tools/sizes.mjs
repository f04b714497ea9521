// Prints the size of the page's script and of the WebAssembly module embedded in it.
import { readFileSync } from 'node:fs';

const script = readFileSync(process.argv[2], 'utf8');
const embedded = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(script);
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const wasm = embedded ? Buffer.from(embedded[1], 'base64').length : 0;
console.log(`${process.argv[2]}: ${kib(script.length)}, with a WebAssembly module of ${kib(wasm)}`);
