// The program's code (TegrixCode, the wasm in base64, from tegrix-code.js), compiled once for
// the page as soon as it has arrived, while the page's other scripts load. Each run of the
// program is a new instance of it: a run after the first starts without compiling again.
var TegrixProgram = (function () {
  'use strict';

  var text = atob(TegrixCode);
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  var compiled = WebAssembly.compile(bytes);

  // The module's instantiateWasm: the exports come later, through receive.
  function instantiate(imports, receive) {
    compiled.then(function (code) {
      return WebAssembly.instantiate(code, imports).then(function (instance) {
        receive(instance, code);
      });
    });
    return {};
  }

  return {instantiate: instantiate};
})();
