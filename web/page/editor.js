// The formula editor: a text area over a coloured copy of its text. The colours come from the
// core's line scanner, so they are the window's.
const COLOUR_CLASSES = ['c-header', 'c-keyword', 'c-normal', 'c-string', 'c-number', 'c-symbol',
  'c-comment'];

class FormulaEditor {
  constructor(textarea, highlight, module) {
    this.textarea = textarea;
    this.highlight = highlight;
    this.module = module;
    textarea.addEventListener('input', () => this.paint());
    textarea.addEventListener('scroll', () => this.followScroll());
  }

  get text() { return this.textarea.value; }

  set text(value) {
    this.textarea.value = value.replace(/\r\n?/g, '\n');
    this.paint();
  }

  // Colour triples (begin, length, colour) for the whole text.
  colours(text) {
    const module = this.module;
    const bytes = encodeLatin1(text);
    const pointer = copyIntoModule(module, bytes);
    const count = module._qw_colour_text(pointer, bytes.length);
    module._free(pointer);
    const first = module._qw_colour_data() / 4;
    return module.HEAP32.slice(first, first + 3 * count);
  }

  paint() {
    const text = this.text;
    const triples = this.colours(text);
    const fragment = document.createDocumentFragment();
    let at = 0;
    for (let i = 0; i < triples.length; i += 3) {
      const begin = triples[i];
      const end = begin + triples[i + 1];
      if (begin > at) fragment.append(text.slice(at, begin));
      const span = document.createElement('span');
      span.className = COLOUR_CLASSES[triples[i + 2]];
      span.textContent = text.slice(begin, end);
      fragment.append(span);
      at = end;
    }
    // A final line break needs a character after it to take up its line.
    fragment.append(text.slice(at) + '\n');
    this.highlight.replaceChildren(fragment);
    this.followScroll();
  }

  followScroll() {
    this.highlight.scrollTop = this.textarea.scrollTop;
    this.highlight.scrollLeft = this.textarea.scrollLeft;
  }
}
