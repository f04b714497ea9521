// The options column: system bits, float precision and the four layout check boxes, with the
// main window's defaults.
const OPTION_DEFAULTS = {
  systemBits: 32, precision: '2', showSign: true, positionLine: false, breakText: true,
  formulaBreak: false,
};
const OPTION_BITS = { showSign: 1, positionLine: 2, breakText: 4, formulaBreak: 8 };
const MIN_SYSTEM_BITS = 2;
const MAX_SYSTEM_BITS = 53;

function fillSystemBits(select) {
  for (let bits = MIN_SYSTEM_BITS; bits <= MAX_SYSTEM_BITS; ++bits) {
    select.add(new Option(String(bits), String(bits)));
  }
}

function readOptions(controls) {
  const options = {
    systemBits: Number(controls.systemBits.value),
    precision: controls.precision.value,
  };
  for (const name of Object.keys(OPTION_BITS)) options[name] = controls[name].checked;
  return options;
}

function writeOptions(controls, options) {
  const merged = { ...OPTION_DEFAULTS, ...options };
  const bits = Number(merged.systemBits);
  controls.systemBits.value = String(bits >= MIN_SYSTEM_BITS && bits <= MAX_SYSTEM_BITS ? bits : 32);
  controls.precision.value = digitsOnly(String(merged.precision));
  for (const name of Object.keys(OPTION_BITS)) controls[name].checked = Boolean(merged[name]);
}

// The precision edit takes digits only; its text reads as a decimal integer (none gives 0).
function digitsOnly(text) {
  return text.replace(/[^0-9]/g, '').slice(0, 9);
}

function precisionOf(options) {
  const value = parseInt(options.precision, 10);
  return Number.isFinite(value) ? value : 0;
}

// The options as the C interface takes them.
function calculationOptions(options) {
  let bits = 0;
  for (const [name, bit] of Object.entries(OPTION_BITS)) if (options[name]) bits |= bit;
  return { systemBits: options.systemBits, precision: precisionOf(options), bits };
}
