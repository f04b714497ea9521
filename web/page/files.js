// Open and save .qf files: the file picker and a download. Files are Latin-1 bytes, as the
// window's stores are.
function openFormulaFile(input) {
  return new Promise((resolve) => {
    input.onchange = async () => {
      const file = input.files[0];
      input.value = '';
      if (!file) return resolve(null);
      resolve({ name: file.name, text: decodeLatin1(new Uint8Array(await file.arrayBuffer())) });
    };
    input.click();
  });
}

function saveFormulaFile(name, text) {
  const url = URL.createObjectURL(new Blob([encodeLatin1(text)], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// The samples of the sample store, from the module.
function sampleFormulas(module) {
  const samples = [];
  for (let i = 0; i < module._qw_sample_count(); ++i) {
    samples.push({
      name: decodeLatin1(bytesFromModule(module, module._qw_sample_name(i), module._qw_sample_name_size(i))),
      text: decodeLatin1(bytesFromModule(module, module._qw_sample_text(i), module._qw_sample_text_size(i))),
    });
  }
  return samples;
}
