// Locus curves under the output: one canvas per curve, drawn from the core's plot scene (the
// axes, ticks and labels of the locus window's pages).
const PLOT_INKS = ['#800000', '#000000', '#000000', '#008000']; // curve, axis, label, stopped text
const PLOT_BACKGROUND = '#e0e0d0';
const PLOT_FONT = '12px monospace';
const PLOT_KIND_WORDS = ['xy', 'polar', 'param'];
const PLOT_HEIGHT_SHARE = 0.6;
const PLOT_MAX_HEIGHT = 420;

class PlotPanel {
  constructor(container, module) {
    this.container = container;
    this.module = module;
    this.curves = [];
    this.precision = 2;
    this.cell = this.measureCell();
    new ResizeObserver(() => this.redraw()).observe(container);
  }

  measureCell() {
    const context = document.createElement('canvas').getContext('2d');
    context.font = PLOT_FONT;
    return { width: Math.ceil(context.measureText('0').width), height: 14 };
  }

  // Hands the curves of a result to the page's own module instance and draws them.
  show(curves, precision) {
    const module = this.module;
    module._qw_plot_clear();
    for (const curve of curves) {
      const info = module._malloc(curve.info.byteLength);
      const points = module._malloc(Math.max(curve.points.byteLength, 8));
      module.HEAPF64.set(curve.info, info / 8);
      module.HEAPF64.set(curve.points, points / 8);
      module._qw_plot_add(info, points);
      module._free(info);
      module._free(points);
    }
    this.curves = curves;
    this.precision = precision;
    this.container.replaceChildren(...curves.map((curve, i) => this.page(curve, i)));
    this.redraw();
  }

  page(curve, index) {
    const figure = document.createElement('figure');
    const caption = document.createElement('figcaption');
    caption.textContent = `${curve.info[0] + 1}: ${PLOT_KIND_WORDS[curve.info[1]] || ''}`;
    const canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', `Curve ${caption.textContent}`);
    canvas.dataset.index = String(index);
    figure.append(caption, canvas);
    return figure;
  }

  redraw() {
    for (const canvas of this.container.querySelectorAll('canvas')) this.draw(canvas);
  }

  scene(index, width, height) {
    const module = this.module;
    const pointer = module._qw_plot_scene(index, width, height, this.precision, this.cell.width,
      this.cell.height);
    const text = decodeLatin1(bytesFromModule(module, pointer, module._qw_plot_scene_size()));
    return text ? JSON.parse(text) : null;
  }

  draw(canvas) {
    const width = Math.max(1, Math.floor(canvas.parentElement.clientWidth));
    const height = Math.min(PLOT_MAX_HEIGHT, Math.max(160, Math.floor(width * PLOT_HEIGHT_SHARE)));
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const context = canvas.getContext('2d');
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.fillStyle = PLOT_BACKGROUND;
    context.fillRect(0, 0, width, height);
    const scene = this.scene(Number(canvas.dataset.index), width, height);
    if (!scene) return;
    for (const line of scene.curve.concat(scene.axes)) drawLine(context, line);
    context.font = PLOT_FONT;
    context.textBaseline = 'top';
    for (const [ink, left, top, text] of scene.texts) {
      context.fillStyle = PLOT_INKS[ink] || '#000000';
      context.fillText(text, left, top);
    }
  }
}

// [ink, x0, y0, x1, y1, ...]: a line through the centres of its pixels; one vertex is one pixel.
function drawLine(context, line) {
  const colour = PLOT_INKS[line[0]] || '#000000';
  if (line.length === 3) {
    context.fillStyle = colour;
    context.fillRect(line[1], line[2], 1, 1);
    return;
  }
  context.strokeStyle = colour;
  context.lineWidth = 1;
  context.beginPath();
  context.moveTo(line[1] + 0.5, line[2] + 0.5);
  for (let i = 3; i < line.length; i += 2) context.lineTo(line[i] + 0.5, line[i + 1] + 0.5);
  context.stroke();
}
