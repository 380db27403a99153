// The tool on Node (the WebAssembly build of hexfront) sees the caller's environment, as the
// native tool does: HEXFRONT_DATA_DIR, XDG_DATA_HOME, HOME and HEXFRONT_ASSETS choose its folders.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
