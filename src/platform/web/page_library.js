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

  brickfall_page_show_status: function(text, paused) {
    document.getElementById('status').textContent = UTF8ToString(text);
    document.title = paused ? 'brickfall (paused)' : 'brickfall';
  },

  brickfall_page_show_end: function(errorLine) {
    var line = errorLine ? UTF8ToString(errorLine) : '';
    if (line) console.error(line);
    document.getElementById('end-text').textContent = line || 'The game has ended.';
    document.getElementById('end').hidden = false;
    document.getElementById('status').textContent = '';
    document.getElementById('play-again').focus();
  },

  brickfall_page_toggle_fullscreen: function() {
    brickfallToggleFullscreen();
  },

  brickfall_page_query: function() {
    return allocateUTF8(location.search);
  },

  brickfall_page_store_saved_files__deps: ['$brickfallPage', '$FS'],
  brickfall_page_store_saved_files: function() {
    if (brickfallPage.storing) {
      brickfallPage.storeAgain = true;
      return;
    }
    brickfallPage.storing = true;
    FS.syncfs(false, function(error) {
      brickfallPage.storing = false;
      if (error) brickfallStorageProblem('cannot keep the victory log in this browser\'s storage', error);
      if (brickfallPage.storeAgain) {
        brickfallPage.storeAgain = false;
        _brickfall_page_store_saved_files();
      }
    });
  },

  brickfall_page_warn: function(line) {
    console.warn(UTF8ToString(line));
  },
});
