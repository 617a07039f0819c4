  // The game's log lines come on its stderr as "[info] …", "[warn] …": each goes to the
  // console at its own level, so the warnings stand out among the info lines. Its other output
  // (the trace, when asked for) is info.
  Module.print = Module.print || function (text) { console.log(text); };
  Module.printErr = Module.printErr || function (text) {
    var level = (/^\[(debug|info|warn|error)\]/.exec(text) || [])[1];
    if (level === 'error') console.error(text);
    else if (level === 'debug' || level === 'info') console.log(text);
    else console.warn(text);
  };
