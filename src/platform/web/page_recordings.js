// The page's recordings. The game in play is recorded into the browser's IndexedDB as it goes,
// every two seconds (a tab closed keeps all but its last seconds), the last 10 games kept as the window's flight
// recorder keeps them, and offered for download when it ends. A recording dropped on the page or
// opened with its button is played back after a reload, in place of a game.
var kRecordingDatabase = 'brickfall-recordings';
var kRecordingsKept = 10;
var kLargestRecording = 16 << 20;  // some hours of play
var kRecordingStoredEveryMs = 2000;
var brickfallReplayGiven = null;  // { path, name }: the recording this visit plays back

// A game is stored as the parts of its text that came in turn, so that keeping it as it grows
// writes only what is new.
function brickfallOpenRecordings() {
  return new Promise(function(resolve, reject) {
    var open = indexedDB.open(kRecordingDatabase, 1);
    open.onupgradeneeded = function() {
      open.result.createObjectStore('games');   // name: { date, parts }
      open.result.createObjectStore('parts');   // 'name 000000': the text of part 0...
      open.result.createObjectStore('replay');  // 'next': { name, bytes }, taken by the next visit
    };
    open.onsuccess = function() { resolve(open.result); };
    open.onerror = function() { reject(open.error); };
  });
}

// One transaction on `stores`; `work(transaction)` gives the request whose result the promise gives.
function brickfallRecordingStore(stores, mode, work) {
  return brickfallOpenRecordings().then(function(db) {
    return new Promise(function(resolve, reject) {
      var transaction = db.transaction(stores, mode);
      var request = work(transaction);
      transaction.oncomplete = function() { db.close(); resolve(request ? request.result : undefined); };
      transaction.onabort = function() { db.close(); reject(transaction.error); };
    });
  });
}

function brickfallPartKey(name, part) { return name + ' ' + String(part).padStart(6, '0'); }
function brickfallPartsOf(name) { return IDBKeyRange.bound(name + ' ', name + ' \uffff'); }

// The game in play: its lines, how many of them are stored, and its name in the storage.
var brickfallRecording = {
  lines: [], linesStored: 0, parts: 0, started: null, name: '', stored: false, storing: false, again: false,
  ended: false, timer: 0, warned: false,
};

// Named as the window names its recordings, after the local time the game started at; a second
// game started in the same second (another tab) gets -2, -3...
function brickfallRecordingName(date, n) {
  var two = function(value) { return String(value).padStart(2, '0'); };
  return 'game-' + date.getFullYear() + '-' + two(date.getMonth() + 1) + '-' + two(date.getDate()) + '-' +
         two(date.getHours()) + two(date.getMinutes()) + two(date.getSeconds()) + (n > 1 ? '-' + n : '') + '.script';
}

function brickfallRecordLine(line) {
  var recording = brickfallRecording;
  if (!recording.lines.length) {
    recording.started = new Date();
    recording.name = brickfallRecordingName(recording.started, 1);
  }
  recording.lines.push(line);
  if (!recording.timer && !recording.ended)
    recording.timer = setTimeout(function() {
      recording.timer = 0;
      brickfallStoreRecording();
    }, kRecordingStoredEveryMs);
}

// The lines not yet stored, as the recording's next part, under a name of its own the first
// time; then only the last games are kept (another tab's included).
function brickfallStoreRecording() {
  var recording = brickfallRecording;
  if (recording.storing) {
    recording.again = true;
    return;
  }
  var upTo = recording.lines.length;
  if (upTo === recording.linesStored) return;
  recording.storing = true;
  var text = recording.lines.slice(recording.linesStored, upTo).join('');
  function store(n) {
    var name = recording.stored ? recording.name : brickfallRecordingName(recording.started, n);
    return brickfallRecordingStore(['games', 'parts'], 'readwrite', function(transaction) {
      var games = transaction.objectStore('games');
      var record = { date: recording.started, parts: recording.parts + 1 };
      var put = recording.stored ? games.put(record, name) : games.add(record, name);
      put.onsuccess = function() { transaction.objectStore('parts').put(text, brickfallPartKey(name, recording.parts)); };
      return null;
    }).then(function() {
      recording.name = name;
      recording.stored = true;
      recording.parts += 1;
      recording.linesStored = upTo;
      document.getElementById('download-recording').download = name;
      return brickfallKeepLastRecordings();
    }).then(function() {
      if (recording.ended) brickfallShowRecordings();
    }, function(error) {
      if (!recording.stored && error && error.name === 'ConstraintError' && n < 100) return store(n + 1);
      throw error;
    });
  }
  store(1).catch(function(error) {
    if (!recording.warned) console.warn('brickfall: this browser does not keep the game\'s recording: ' + error);
    recording.warned = true;
  }).then(function() {
    recording.storing = false;
    if (recording.again) {
      recording.again = false;
      brickfallStoreRecording();
    }
  });
}

// The names sort as their times do: the oldest beyond the last few go, with their parts.
function brickfallKeepLastRecordings() {
  return brickfallRecordingStore(['games', 'parts'], 'readwrite', function(transaction) {
    var games = transaction.objectStore('games');
    var keys = games.getAllKeys();
    keys.onsuccess = function() {
      keys.result.slice(0, Math.max(keys.result.length - kRecordingsKept, 0)).forEach(function(name) {
        games.delete(name);
        transaction.objectStore('parts').delete(brickfallPartsOf(name));
      });
    };
    return null;
  });
}

// The games kept, each as its whole text: { name: text }, in a promise.
function brickfallKeptRecordings() {
  var texts = {};
  return brickfallRecordingStore(['games', 'parts'], 'readonly', function(transaction) {
    var keys = transaction.objectStore('games').getAllKeys();
    keys.onsuccess = function() {
      keys.result.forEach(function(name) {
        var parts = transaction.objectStore('parts').getAll(brickfallPartsOf(name));
        parts.onsuccess = function() { texts[name] = parts.result.join(''); };
      });
    };
    return null;
  }).then(function() { return texts; });
}

// The games kept, newest first, each a link to its file, under the game.
var brickfallShownRecordings = [];  // their links' addresses, given back when shown again
function brickfallShowRecordings() {
  brickfallKeptRecordings().then(function(texts) {
    var shown = document.getElementById('recordings');
    brickfallShownRecordings.forEach(function(url) { URL.revokeObjectURL(url); });
    brickfallShownRecordings = [];
    shown.replaceChildren('Recent games: ');
    Object.keys(texts).sort().reverse().forEach(function(name) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([texts[name]], { type: 'text/plain' }));
      link.download = name;
      // game-2026-12-26-031520.script: 2026-12-26 03:15:20
      link.textContent = name.replace(/^game-(\d+-\d+-\d+)-(\d\d)(\d\d)(\d\d)(.*)\.script$/, '$1 $2:$3:$4$5');
      brickfallShownRecordings.push(link.href);
      shown.append(link, ' ');
    });
    shown.hidden = !brickfallShownRecordings.length;
  }, function() {});
}
brickfallShowRecordings();

// The game has ended: the recording is stored whole and offered under the game.
function brickfallRecordingEnded() {
  var recording = brickfallRecording;
  recording.ended = true;
  clearTimeout(recording.timer);
  recording.timer = 0;
  if (!recording.lines.length) return;
  brickfallStoreRecording();
  var link = document.getElementById('download-recording');
  link.href = URL.createObjectURL(new Blob([recording.lines.join('')], { type: 'text/plain' }));
  link.download = recording.name;
  link.hidden = false;
}

// A recording the player gave: kept for the next visit, which plays it back.
function brickfallTakeRecording(file) {
  if (file.size > kLargestRecording) {
    brickfallSayPackProblem(file.name, 'larger than ' + (kLargestRecording >> 20) + ' MB, so not played back');
    return Promise.resolve();
  }
  return file.arrayBuffer().then(function(buffer) {
    return brickfallRecordingStore('replay', 'readwrite', function(transaction) {
      return transaction.objectStore('replay').put({ name: file.name, bytes: new Uint8Array(buffer) }, 'next');
    });
  }).then(function() {
    location.reload();
  }, function(error) {
    brickfallSayPackProblem(file.name, 'cannot be played back in this browser: ' + error);
  });
}

// Whether a file given to the page is a recording rather than a pack: by its name, or by the
// first line every recording starts with.
function brickfallIsRecording(file) {
  if (/\.script$/i.test(file.name)) return Promise.resolve(true);
  return file.slice(0, 12).arrayBuffer().then(function(head) {
    return new TextDecoder('latin1').decode(head) === '# brickfall ';
  });
}

// Before the game starts: the recording the last visit was given, taken out of the storage (a
// reload plays a game again) into the page's files.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  addRunDependency('brickfall-replay');
  var given = null;
  brickfallRecordingStore('replay', 'readwrite', function(transaction) {
    var replay = transaction.objectStore('replay');
    var next = replay.get('next');
    next.onsuccess = function() {
      given = next.result || null;
      if (given) replay.delete('next');
    };
    return null;
  }).catch(function() {}).then(function() {
    if (given) {
      FS.mkdir('/replay');
      FS.writeFile('/replay/recording.script', given.bytes);
      brickfallReplayGiven = { path: '/replay/recording.script', name: given.name };
    }
    removeRunDependency('brickfall-replay');
  });
});

document.getElementById('open-recording').addEventListener('click', function() {
  document.getElementById('recording-file').click();
});
document.getElementById('recording-file').addEventListener('change', function(event) {
  var file = event.target.files[0];
  if (file) brickfallTakeRecording(file);
});
