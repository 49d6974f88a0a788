// The page's side of the web machine: drawing frames on the canvas at animation frames, placing
// it, the controls under it, fullscreen, and keeping the player's files in IndexedDB.
mergeInto(LibraryManager.library, {
  $brickfallPage: {
    framePending: false,
    firstFrameShown: false,
    screen: null,      // the 320 x 200 frame, drawn from the machine's RGBA
    storing: false,    // a store into IndexedDB is on its way
    storeAgain: false, // and another is wanted after it

    canvas: function() { return document.getElementById('canvas'); },

    // What the files of /saved gained since the storage last held them all is appended to what
    // the storage holds now, in one transaction: another tab's victories stay, and come here.
    appendToStorage: function(done) {
      var grown = FS.readdir(brickfallSavedFolder).map(function(name) {
        return brickfallSavedFolder + '/' + name;
      }).filter(function(path) {
        var stat = FS.stat(path);
        return FS.isFile(stat.mode) && stat.size > (brickfallKeptLengths[path] || 0);
      });
      if (!grown.length) return done(null);
      IDBFS.getDB(brickfallSavedFolder, function(error, db) {
        if (error) return done(error);
        var transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
          return done(e);
        }
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var merged = {};
        grown.forEach(function(path) {
          var mine = FS.readFile(path);
          var fresh = mine.subarray(brickfallKeptLengths[path] || 0);
          var mode = FS.stat(path).mode;
          var get = store.get(path);
          get.onsuccess = function() {
            var kept = get.result && get.result.contents ? new Uint8Array(get.result.contents) : new Uint8Array(0);
            var all = new Uint8Array(kept.length + fresh.length);
            all.set(kept);
            all.set(fresh, kept.length);
            store.put({ timestamp: new Date(), mode: mode, contents: all }, path);
            merged[path] = { all: all, mine: mine.length };
          };
        });
        transaction.oncomplete = function() {
          Object.keys(merged).forEach(function(path) {
            // What the game appended while the transaction ran goes in the next one.
            var since = FS.readFile(path).subarray(merged[path].mine);
            var now = new Uint8Array(merged[path].all.length + since.length);
            now.set(merged[path].all);
            now.set(since, merged[path].all.length);
            FS.writeFile(path, now);
            brickfallKeptLengths[path] = merged[path].all.length;
            if (since.length) brickfallPage.storeAgain = true;
          });
          done(null);
        };
        transaction.onabort = function() { done(transaction.error); };
      });
    },

    draw: function() {
      var canvas = brickfallPage.canvas();
      var context = canvas.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(brickfallPage.screen, 0, 0, canvas.width, canvas.height);
    },

    drawFrame: function() {
      brickfallPage.framePending = false;
      if (!brickfallPage.screen) {
        brickfallPage.screen = document.createElement('canvas');
        brickfallPage.screen.width = 320;
        brickfallPage.screen.height = 200;
      }
      var rgba = _brickfall_page_frame_rgba();
      var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200);
      brickfallPage.screen.getContext('2d').putImageData(image, 0, 0);
      brickfallPage.draw();
      if (!brickfallPage.firstFrameShown) {
        brickfallPage.firstFrameShown = true;
        performance.mark('brickfall-first-frame');
      }
    },
  },

  brickfall_page_request_frame__deps: ['$brickfallPage'],
  brickfall_page_request_frame: function() {
    if (brickfallPage.framePending) return;
    brickfallPage.framePending = true;
    requestAnimationFrame(brickfallPage.drawFrame);
  },

  brickfall_page_place_canvas__deps: ['$brickfallPage'],
  brickfall_page_place_canvas: function(x, y, w, h, backingW, backingH, smooth) {
    var canvas = brickfallPage.canvas();
    canvas.style.left = x + 'px';
    canvas.style.top = y + 'px';
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.imageRendering = smooth ? 'auto' : 'pixelated';
    if (canvas.width != backingW || canvas.height != backingH) {
      canvas.width = backingW;
      canvas.height = backingH;
    }
    if (brickfallPage.screen) brickfallPage.draw();
  },

  brickfall_page_show_status: function(text, veil, title) {
    document.getElementById('status').textContent = UTF8ToString(text);
    var veilText = UTF8ToString(veil);
    if (document.body.classList.contains('touch')) veilText = veilText.replace(/^Click/, 'Tap');
    document.getElementById('veil-text').textContent = veilText;
    document.getElementById('veil').hidden = !veilText;
    document.title = UTF8ToString(title);
  },

  brickfall_page_show_problems: function(text) {
    var problems = document.getElementById('problems');
    problems.textContent = UTF8ToString(text);
    problems.hidden = false;
  },

  brickfall_page_observe_screen: function() {
    // Whatever changes the room the screen has (the hints wrapping, the controls folded away,
    // fullscreen), the screen is laid out again before the next paint.
    new ResizeObserver(function() { _brickfall_page_lay_out(); }).observe(document.getElementById('screen'));
  },

  brickfall_page_show_end: function(text, failed) {
    var line = UTF8ToString(text);
    if (failed) console.error(line);
    document.getElementById('end-text').textContent = line;
    document.getElementById('end').hidden = false;
    document.getElementById('status').textContent = '';
    document.getElementById('play-again').focus();
  },

  brickfall_page_toggle_fullscreen: function() {
    brickfallToggleFullscreen();
  },

  brickfall_page_query: function(longest, cut) {
    var query = location.search;
    HEAP32[cut >> 2] = query.length > longest ? 1 : 0;
    if (query.length > longest) {
      query = query.slice(0, longest);
      query = query.slice(0, Math.max(query.lastIndexOf('&'), 0));  // no item cut in two
    }
    return allocateUTF8(query);
  },

  brickfall_page_store_saved_files__deps: ['$brickfallPage', '$FS', '$IDBFS'],
  brickfall_page_store_saved_files: function() {
    if (!brickfallStorageWorks) return;
    if (brickfallPage.storing) {
      brickfallPage.storeAgain = true;
      return;
    }
    brickfallPage.storing = true;
    brickfallPage.appendToStorage(function(error) {
      brickfallPage.storing = false;
      if (error) brickfallStorageProblem('cannot keep the victory log in this browser\'s storage', error);
      brickfallShowVictories();
      if (brickfallPage.storeAgain) {
        brickfallPage.storeAgain = false;
        _brickfall_page_store_saved_files();
      }
    });
  },

  brickfall_page_saved_folder: function() {
    return allocateUTF8(brickfallSavedFolder);
  },

  brickfall_page_content_folder: function() {
    if (!brickfallPackInPlay) return allocateUTF8('/game');
    try {
      return allocateUTF8(brickfallLayPackOut(brickfallPackInPlay));
    } catch (error) {
      brickfallSayPackProblem(brickfallPackInPlay.name, error);
      return allocateUTF8('/game');
    }
  },

  brickfall_page_read_gamepads: function() {
    // The standard mapping's A, Start, Back, the shoulders, the d-pad's left and right, in the
    // order of the bits brickfall_page_gamepad takes.
    var kButtons = [0, 9, 8, 4, 5, 14, 15];
    var inUse = -1;
    function read() {
      var pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
      var bitsOf = function(pad) {
        return kButtons.reduce(function(bits, index, bit) {
          return pad.buttons[index] && pad.buttons[index].pressed ? bits | (1 << bit) : bits;
        }, 0);
      };
      var present = pads.filter(function(pad) { return pad && pad.connected && pad.mapping === 'standard'; });
      // The pad in use is the one last pressed, as on the desktop.
      present.forEach(function(pad) { if (pad.index !== inUse && bitsOf(pad)) inUse = pad.index; });
      var pad = present.find(function(p) { return p.index === inUse; });
      if (!pad && present.length) pad = present[0];
      if (pad) {
        inUse = pad.index;
        _brickfall_page_gamepad(pad.index, bitsOf(pad), pad.axes[0] || 0, performance.now());
        requestAnimationFrame(read);
      } else {
        inUse = -1;
        setTimeout(read, 500);  // a pad plugged in is looked for now and then, at no cost meanwhile
      }
    }
    read();
  },

  brickfall_page_warn: function(line) {
    console.warn(UTF8ToString(line));
  },

  brickfall_page_record_line: function(line) {
    brickfallRecordLine(UTF8ToString(line));
  },

  brickfall_page_recording_ended: function() {
    brickfallRecordingEnded();
  },

  brickfall_page_replay_file: function() {
    return allocateUTF8(brickfallReplayGiven ? brickfallReplayGiven.path : '');
  },

  brickfall_page_replay_name: function() {
    return allocateUTF8(brickfallReplayGiven ? brickfallReplayGiven.name : '');
  },

  brickfall_page_content_name: function() {
    return allocateUTF8(brickfallPackInPlay ? brickfallPackInPlay.name : 'game');
  },
});
