// The page's start, before the game runs: what this browser kept of the player's files is read
// from IndexedDB first; the controls under the canvas are wired; a page that cannot start says so.
// (The packed game directory is unpacked in a preRun of its own, set before this one.)
// The folder of the player's files: the default levels' own, or one for each pack.
var brickfallSavedFolder = '/saved';
var brickfallStorageWorks = false;
// How many bytes of each file of the saved folder the storage is known to hold: what the game
// appends after them is what a store adds to the storage.
var brickfallKeptLengths = {};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  addRunDependency('brickfall-saved-files');
  var storage;
  try {
    storage = window.indexedDB;
  } catch (error) {  // storage turned off: some browsers refuse even to tell
    storage = error;
  }
  var chosen = !storage || storage instanceof Error ? Promise.resolve(null) : brickfallChoosePack();
  chosen.then(function(pack) {
    if (pack) {
      brickfallPackInPlay = pack;
      brickfallSavedFolder = '/victories-' + brickfallPackId(pack);
      document.getElementById('pack-name').textContent = 'Playing ' + pack.name;
      document.getElementById('default-levels').hidden = false;
    }
    FS.mkdir(brickfallSavedFolder);
    if (!storage || storage instanceof Error) {
      brickfallStorageProblem('no IndexedDB in this browser', storage);
      removeRunDependency('brickfall-saved-files');
      return;
    }
    FS.mount(IDBFS, {}, brickfallSavedFolder);
    FS.syncfs(true, function(error) {
      if (error) {
        brickfallStorageProblem('cannot read what this browser kept of the game', error);
      } else {
        brickfallStorageWorks = true;
        FS.readdir(brickfallSavedFolder).forEach(function(name) {
          var path = brickfallSavedFolder + '/' + name;
          if (FS.isFile(FS.stat(path).mode)) brickfallKeptLengths[path] = FS.stat(path).size;
        });
      }
      brickfallShowVictories();
      removeRunDependency('brickfall-saved-files');
    });
  });
});

Module['onAbort'] = function(what) {
  document.getElementById('end-text').textContent = 'brickfall cannot start in this browser: ' + what;
  document.getElementById('end').hidden = false;
};

// Where the browser keeps no files (storage turned off, some private windows), a victory lasts
// only as long as the page: the player is told so.
function brickfallStorageProblem(what, error) {
  console.warn('brickfall: ' + what + ': ' + error);
  var note = document.getElementById('note');
  note.textContent = 'This browser keeps no files for this page: victories are lost when it closes.';
  note.hidden = false;
}

function brickfallToggleFullscreen() {
  var screen = document.getElementById('screen');
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (screen.requestFullscreen) {
    screen.requestFullscreen().catch(function() {});
  }
}

// The bar over the game counts the bytes of the WebAssembly and of the game's data as they come.
var brickfallLoading = { wasm: [0, 0], data: [0, 0] };

function brickfallShowLoaded(part, loaded, total) {
  brickfallLoading[part] = [loaded, total];
  var all = brickfallLoading.wasm[1] + brickfallLoading.data[1];
  var progress = document.getElementById('progress');
  if (all > 0) progress.value = (brickfallLoading.wasm[0] + brickfallLoading.data[0]) / all;
}

Module['setStatus'] = function(text) {
  var counts = /\((\d+)\/(\d+)\)/.exec(text);
  if (counts) brickfallShowLoaded('data', Number(counts[1]), Number(counts[2]));
};

// The WebAssembly is compiled as it streams in, through a counter of its bytes.
Module['instantiateWasm'] = function(imports, receiveInstance) {
  fetch(locateFile('brickfall.wasm'), { credentials: 'same-origin' }).then(function(response) {
    if (!response.ok) throw new Error('brickfall.wasm: ' + response.status + ' ' + response.statusText);
    var total = Number(response.headers.get('Content-Length')) || 0;
    var loaded = 0;
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function(controller) {
        return reader.read().then(function(part) {
          if (part.done) {
            controller.close();
            return;
          }
          loaded += part.value.length;
          brickfallShowLoaded('wasm', loaded, Math.max(total, loaded));
          controller.enqueue(part.value);
        });
      },
    });
    return WebAssembly.instantiateStreaming(
      new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
  }).then(function(result) {
    receiveInstance(result.instance, result.module);
  }).catch(function(error) {
    abort(String(error));
  });
  return {};
};

Module['onRuntimeInitialized'] = function() {
  document.getElementById('progress').hidden = true;
  document.getElementById('canvas').focus();
};

// The keys are the game's while the canvas has the focus: a click or a touch on it gives it.
['mousedown', 'touchstart'].forEach(function(type) {
  document.getElementById('canvas').addEventListener(type, function(event) {
    event.currentTarget.focus({ preventScroll: true });
  });
});

// A touch screen gets buttons for the keys and hints for fingers.
if (matchMedia('(pointer: coarse)').matches) document.body.classList.add('touch');
document.addEventListener('touchstart', function() { document.body.classList.add('touch'); }, { passive: true });
document.querySelectorAll('#screen-buttons button').forEach(function(button) {
  button.addEventListener('click', function() {
    if (runtimeInitialized) _brickfall_page_screen_button(Number(button.dataset.key));
    document.getElementById('canvas').focus({ preventScroll: true });
  });
});

document.getElementById('fullscreen').addEventListener('click', function() {
  brickfallToggleFullscreen();
  document.getElementById('canvas').focus();  // so that Space launches the ball rather than pressing the button
});
document.getElementById('play-again').addEventListener('click', function() {
  location.reload();
});
document.getElementById('canvas').addEventListener('contextmenu', function(event) {
  event.preventDefault();
});

// After the first visit the page plays offline, and can be installed as an app.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service_worker.js').catch(function(error) {
    console.warn('brickfall: the page will not play offline: ' + error);
  });
}
