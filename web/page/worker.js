// The worker that calculates: one message in (the text as Latin-1 bytes and the options), one
// message out (the output bytes and the curves). The page ends the worker to stop a run.
const modulePromise = QuantoraModule();

function curvesOf(module) {
  const curves = [];
  const count = module._qw_curve_count();
  for (let i = 0; i < count; ++i) {
    const infoAt = module._qw_curve_info(i) / 8;
    const info = module.HEAPF64.slice(infoAt, infoAt + 10);
    const pointsAt = info[9] > 0 ? module._qw_curve_points(i) / 8 : 0;
    const points = module.HEAPF64.slice(pointsAt, pointsAt + 3 * info[9]);
    curves.push({ info, points });
  }
  return curves;
}

function calculate(module, bytes, options) {
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  const started = performance.now();
  const status = module._qw_calculate(pointer, bytes.length, options.systemBits, options.precision,
    options.bits);
  const milliseconds = performance.now() - started;
  module._free(pointer);
  const output = module.HEAPU8.slice(module._qw_output_data(),
    module._qw_output_data() + module._qw_output_size());
  return {
    status, output, milliseconds,
    rulerSize: module._qw_ruler_size(),
    hasDiagnostic: module._qw_has_diagnostic() !== 0,
    curves: curvesOf(module),
  };
}

// A failure (an aborted module, a malformed request) is answered too, so that the page can
// replace this worker.
self.onmessage = async (event) => {
  const { id, bytes, options } = event.data;
  try {
    const answer = calculate(await modulePromise, bytes, options);
    const buffers = [answer.output.buffer,
      ...answer.curves.flatMap((curve) => [curve.info.buffer, curve.points.buffer])];
    self.postMessage({ id, ...answer }, buffers);
  } catch (error) {
    self.postMessage({ id, failure: String(error && error.message || error) });
  }
};
