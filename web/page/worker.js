// The worker that calculates: one message in (the text as Latin-1 bytes and the options), one
// message out (the output bytes and the curves). The page ends the worker to stop a run.
const modulePromise = QuantoraModule();

function curvesOf(module) {
  const curves = [];
  const count = module._qw_curve_count();
  for (let i = 0; i < count; ++i) {
    const info = module.HEAPF64.slice(module._qw_curve_info(i) / 8, module._qw_curve_info(i) / 8 + 10);
    const points = info[9] > 0
      ? module.HEAPF64.slice(module._qw_curve_points(i) / 8, module._qw_curve_points(i) / 8 + 3 * info[9])
      : new Float64Array(0);
    curves.push({ info, points });
  }
  return curves;
}

self.onmessage = async (event) => {
  const module = await modulePromise;
  const { id, bytes, options } = event.data;
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  const started = performance.now();
  const status = module._qw_calculate(pointer, bytes.length, options.systemBits, options.precision,
    options.bits);
  const milliseconds = performance.now() - started;
  module._free(pointer);
  const output = module.HEAPU8.slice(module._qw_output_data(), module._qw_output_data() + module._qw_output_size());
  const curves = curvesOf(module);
  self.postMessage({
    id, status, output, milliseconds,
    rulerSize: module._qw_ruler_size(),
    hasDiagnostic: module._qw_has_diagnostic() !== 0,
    curves,
  }, [output.buffer, ...curves.flatMap((curve) => [curve.info.buffer, curve.points.buffer])]);
};

