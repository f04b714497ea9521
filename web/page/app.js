// The page: wires the editor, the options, the worker, the output pane, the plots, the files,
// the samples and sharing together.
const STORAGE_KEY = 'quantora.page';
const EMPTY_TEXT_MESSAGE = 'Please input formulas for calculation.';
const NUL_TEXT_MESSAGE = 'The formula text holds a NUL character; a formula text cannot contain one.';

function loadPageModule() {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(new Blob([QUANTORA_MODULE_SOURCE], { type: 'text/javascript' }));
    const script = document.createElement('script');
    script.src = url;
    script.onload = () => QuantoraModule().then(resolve, reject);
    script.onerror = () => reject(new Error('the calculation module did not load'));
    document.head.append(script);
  });
}

function workerUrl() {
  const source = `${QUANTORA_MODULE_SOURCE}\n${QUANTORA_WORKER_SOURCE}`;
  return URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
}

function byId(id) { return document.getElementById(id); }

class QuantoraPage {
  constructor(module) {
    this.module = module;
    this.fileName = 'calculation.qf';
    this.controls = {
      systemBits: byId('system-bits'), precision: byId('precision'), showSign: byId('show-sign'),
      positionLine: byId('position-line'), breakText: byId('break-text'),
      formulaBreak: byId('formula-break'),
    };
    fillSystemBits(this.controls.systemBits);
    this.editor = new FormulaEditor(byId('formula'), document.querySelector('.highlight'), module);
    this.output = byId('output');
    this.status = byId('status');
    this.plots = new PlotPanel(byId('plots'), module);
    this.runner = new CalculationRunner(workerUrl(), (answer) => this.show(answer),
      (message) => this.setStatus(`Calculation failed: ${message}`));
    this.fillSamples();
    this.bindEvents();
  }

  async start() {
    const shared = await stateOfFragment(location.hash);
    this.apply(shared || this.storedState() || { text: '', options: OPTION_DEFAULTS });
    this.calculate();
  }

  state() { return { text: this.editor.text, options: readOptions(this.controls) }; }

  apply(state) {
    writeOptions(this.controls, state.options || {});
    this.editor.text = state.text || '';
  }

  storedState() {
    try {
      const state = JSON.parse(localStorage.getItem(STORAGE_KEY));
      return state && typeof state.text === 'string' ? state : null;
    } catch {
      return null;
    }
  }

  store() {
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify(this.state()));
    } catch {
      // storage full or switched off: the page works on without it
    }
  }

  bindEvents() {
    byId('formula').addEventListener('input', () => this.changed());
    for (const control of Object.values(this.controls)) {
      control.addEventListener(control.type === 'text' ? 'input' : 'change', () => this.changed());
    }
    this.controls.precision.addEventListener('input', () => {
      const digits = digitsOnly(this.controls.precision.value);
      if (digits !== this.controls.precision.value) this.controls.precision.value = digits;
    });
    byId('calculate').addEventListener('click', () => this.calculate());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        this.calculate();
      } else if (event.key === 'Escape' && byId('samples').open) {
        byId('samples').open = false;
        byId('samples').querySelector('summary').focus();
      }
    });
    byId('open-file').addEventListener('click', () => this.open());
    byId('save-file').addEventListener('click', () => saveFormulaFile(this.fileName, this.editor.text));
    byId('share').addEventListener('click', () => this.share());
    window.addEventListener('hashchange', () => this.restoreShared());
  }

  changed() {
    this.store();
    this.calculate();
  }

  calculate() {
    this.editedAt = performance.now();
    this.setStatus('Calculating');
    this.runner.calculate(this.editor.text, readOptions(this.controls));
  }

  show(answer) {
    if (answer.status === 1) {
      this.showOutput('', '');
      this.plots.show([], 0);
      this.setStatus(EMPTY_TEXT_MESSAGE);
      return;
    }
    if (answer.status === 2) {
      this.setStatus(NUL_TEXT_MESSAGE);
      return;
    }
    const text = decodeLatin1(answer.output);
    this.showOutput(text.slice(0, answer.rulerSize), text.slice(answer.rulerSize));
    this.plots.show(answer.curves, precisionOf(readOptions(this.controls)));
    const shownAfter = Math.round(performance.now() - this.editedAt);
    window.quantoraLastResult = { shownAfter, calculation: answer.milliseconds };
    this.setStatus(`Calculated in ${Math.round(answer.milliseconds)} ms, shown ${shownAfter} ms after the edit`);
  }

  // The ruler in its colour, then the result text, scrolled back to the first line.
  showOutput(ruler, result) {
    const parts = [];
    if (ruler) {
      const span = document.createElement('span');
      span.className = 'ruler';
      span.textContent = ruler;
      parts.push(span);
    }
    parts.push(result);
    this.output.replaceChildren(...parts);
    this.output.scrollTop = 0;
    this.output.scrollLeft = 0;
  }

  setStatus(text) { this.status.textContent = text; }

  fillSamples() {
    const items = byId('sample-items');
    for (const sample of sampleFormulas(this.module)) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = sample.name;
      button.addEventListener('click', () => {
        byId('samples').open = false;
        this.editor.text = sample.text;
        this.fileName = `${sample.name}.qf`;
        byId('formula').focus();
        this.changed();
      });
      items.append(button);
    }
  }

  async open() {
    const file = await openFormulaFile(byId('file-input'));
    if (!file) return;
    this.fileName = file.name;
    this.editor.text = file.text;
    this.changed();
  }

  async share() {
    const fragment = await shareFragment(this.state());
    history.replaceState(null, '', fragment);
    try {
      await navigator.clipboard.writeText(location.href);
      this.setStatus('The address now holds this calculation; it is copied to the clipboard.');
    } catch {
      this.setStatus('The address now holds this calculation.');
    }
  }

  async restoreShared() {
    const shared = await stateOfFragment(location.hash);
    if (!shared) return;
    this.apply(shared);
    this.changed();
  }
}

loadPageModule().then((module) => {
  window.quantoraPage = new QuantoraPage(module);
  return window.quantoraPage.start();
}).catch((error) => {
  document.getElementById('status').textContent = `The page could not start: ${error.message}`;
});
