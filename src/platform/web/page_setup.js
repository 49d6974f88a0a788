// The page's start, before the game runs: what this browser kept of the player's files is read
// from IndexedDB first; the controls under the canvas are wired; a page that cannot start says so.
// (The packed game directory is unpacked in a preRun of its own, set before this one.)
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/saved');
  var storage;
  try {
    storage = window.indexedDB;
  } catch (error) {  // storage turned off: some browsers refuse even to tell
    storage = error;
  }
  if (!storage || storage instanceof Error) {
    brickfallStorageProblem('no IndexedDB in this browser', storage);
    return;
  }
  FS.mount(IDBFS, {}, '/saved');
  addRunDependency('brickfall-saved-files');
  FS.syncfs(true, function(error) {
    if (error) brickfallStorageProblem('cannot read what this browser kept of the game', error);
    removeRunDependency('brickfall-saved-files');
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

document.getElementById('fullscreen').addEventListener('click', function(event) {
  brickfallToggleFullscreen();
  event.currentTarget.blur();  // so that Space launches the ball rather than pressing the button
});
document.getElementById('play-again').addEventListener('click', function() {
  location.reload();
});
document.getElementById('canvas').addEventListener('contextmenu', function(event) {
  event.preventDefault();
});
