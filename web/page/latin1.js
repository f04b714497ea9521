// Text crosses into the core as Latin-1 bytes: every character above U+00FF becomes '?'.
function encodeLatin1(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    bytes[i] = code <= 0xff ? code : 0x3f;
  }
  return bytes;
}

function decodeLatin1(bytes) {
  let text = '';
  const chunk = 8192;
  for (let i = 0; i < bytes.length; i += chunk) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + chunk));
  }
  return text;
}

// Copies bytes into the module's memory; the caller frees the returned pointer.
function copyIntoModule(module, bytes) {
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  module.HEAPU8[pointer + bytes.length] = 0;
  return pointer;
}

function bytesFromModule(module, pointer, size) {
  return module.HEAPU8.slice(pointer, pointer + size);
}
