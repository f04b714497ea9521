// "Share": the text and the options, compressed, in the address fragment (no server sees it).
const SHARE_PREFIX = '#q=';

async function streamBytes(bytes, transform) {
  const stream = new Blob([bytes]).stream().pipeThrough(transform);
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function shareFragment(state) {
  const json = new TextEncoder().encode(JSON.stringify(state));
  return SHARE_PREFIX + toBase64Url(await streamBytes(json, new CompressionStream('deflate-raw')));
}

// The shared state of a fragment, or null when the fragment holds none (or a damaged one).
async function stateOfFragment(fragment) {
  if (!fragment.startsWith(SHARE_PREFIX)) return null;
  try {
    const bytes = fromBase64Url(fragment.slice(SHARE_PREFIX.length));
    const json = await streamBytes(bytes, new DecompressionStream('deflate-raw'));
    const state = JSON.parse(new TextDecoder().decode(json));
    return typeof state.text === 'string' ? state : null;
  } catch {
    return null;
  }
}
