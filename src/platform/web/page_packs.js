// Level packs on the page: a pack's folder or .zip dropped on the page (a recording dropped is
// played back, see page_recordings.js) or opened with the button,
// or a .zip of the same site named by ?pack=URL. The last pack dropped or opened is kept in the
// browser's storage and played at each visit until the player goes back to the default levels;
// each pack has a victory log of its own. The game's own start-up checks the pack.
var brickfallPackInPlay = null;  // { name, files: { 'data/X.PCX': Uint8Array } }
var kPackDatabase = 'brickfall-packs';

function brickfallOpenPackDatabase() {
  return new Promise(function(resolve, reject) {
    var open = indexedDB.open(kPackDatabase, 1);
    open.onupgradeneeded = function() { open.result.createObjectStore('packs'); };
    open.onsuccess = function() { resolve(open.result); };
    open.onerror = function() { reject(open.error); };
  });
}

// The kept pack's record: get, put or delete it (`pack` undefined, given or null).
function brickfallKeptPack(pack) {
  return brickfallOpenPackDatabase().then(function(db) {
    return new Promise(function(resolve, reject) {
      var transaction = db.transaction('packs', pack === undefined ? 'readonly' : 'readwrite');
      var store = transaction.objectStore('packs');
      var request = pack === undefined ? store.get('last') : pack === null ? store.delete('last') : store.put(pack, 'last');
      transaction.oncomplete = function() { db.close(); resolve(request.result || null); };
      transaction.onabort = function() { db.close(); reject(transaction.error); };
    });
  });
}

// A pack of `files` ({ name: bytes }) as the page plays it, or throws why not: the names checked,
// the folder the pack was zipped in taken away, a DATA.BIN at its top.
function brickfallMakePack(name, files) {
  var paths = Object.keys(files);
  if (!paths.length) throw new Error('it holds no files');
  if (paths.length > kPackLimits.files) throw new Error('more than ' + kPackLimits.files + ' files');
  // Every name as it came is checked before the pack's folder is taken from it.
  paths.forEach(function(path) { brickfallPackName(path, kPackLimits.depth + 1); });
  var top = paths[0].split('/')[0] + '/';
  var inFolder = paths.every(function(path) { return path.startsWith(top); });
  var checked = {};
  var lowered = {};
  var total = 0;
  paths.forEach(function(path) {
    var inPack = brickfallPackName(inFolder ? path.slice(top.length) : path, kPackLimits.depth);
    if (lowered[inPack.toLowerCase()]) throw new Error(inPack + ': twice, in two letter cases');
    lowered[inPack.toLowerCase()] = true;
    total += files[path].length;
    if (files[path].length > kPackLimits.fileBytes || total > kPackLimits.totalBytes) throw new Error('too large');
    checked[inPack] = files[path];
  });
  if (!lowered['data.bin']) throw new Error('no DATA.BIN at its top');
  return { name: name, files: checked };
}

// Which victory log is the pack's: one for each content.
function brickfallPackId(pack) {
  var crc = 0;
  var length = 0;
  Object.keys(pack.files).sort().forEach(function(path) {
    var name = new TextEncoder().encode(path + '\0');
    crc = (crc * 31 + brickfallCrc32(name) + brickfallCrc32(pack.files[path])) >>> 0;
    length += pack.files[path].length;
  });
  return crc.toString(16) + '-' + length.toString(16);
}

// The files of a dropped folder, within the pack's limits.
function brickfallReadFolder(directory) {
  var files = {};
  var count = 0;
  var total = 0;
  function walk(entry, depth) {
    if (entry.isFile) {
      if (++count > kPackLimits.files) throw new Error('more than ' + kPackLimits.files + ' files');
      return new Promise(function(resolve, reject) { entry.file(resolve, reject); }).then(function(file) {
        total += file.size;
        if (file.size > kPackLimits.fileBytes || total > kPackLimits.totalBytes) throw new Error('too large');
        return file.arrayBuffer();
      }).then(function(buffer) { files[entry.fullPath.replace(/^\//, '')] = new Uint8Array(buffer); });
    }
    if (depth > kPackLimits.depth + 1) throw new Error(entry.fullPath + ': too deep a folder');
    var reader = entry.createReader();
    var all = [];
    function more() {
      return new Promise(function(resolve, reject) { reader.readEntries(resolve, reject); }).then(function(some) {
        if (!some.length) return Promise.all(all.map(function(child) { return walk(child, depth + 1); }));
        all = all.concat(some);
        return more();
      });
    }
    return more();
  }
  return walk(directory, 0).then(function() { return files; });
}

function brickfallSayPackProblem(name, error) {
  var note = document.getElementById('pack-note');
  note.textContent = 'brickfall: ' + name + ': ' + (error && error.message || error);
  note.hidden = false;
}

// The address without ?pack=, so that the kept pack plays after a reload.
function brickfallAddressWithoutPack() {
  var query = new URLSearchParams(location.search.slice(0, 4096));
  query.delete('pack');
  var search = query.toString();
  return location.pathname + (search ? '?' + search : '');
}

// A pack the player gave (a dropped .zip or folder, an opened .zip): kept, then played.
function brickfallTakePack(name, files) {
  return files.then(function(read) {
    return brickfallKeptPack(brickfallMakePack(name, read));
  }).then(function() {
    location.assign(brickfallAddressWithoutPack());
  }, function(error) {
    brickfallSayPackProblem(name, error);
  });
}

function brickfallTakeDrop(dataTransfer) {
  var item = dataTransfer.items && dataTransfer.items[0];
  var entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
  if (entry && entry.isDirectory) return brickfallTakePack(entry.name, brickfallReadFolder(entry));
  var file = dataTransfer.files[0];
  if (!file) return Promise.resolve();
  return brickfallIsRecording(file).then(function(recording) {
    return recording ? brickfallTakeRecording(file) : brickfallTakePack(file.name, file.arrayBuffer().then(brickfallReadZip));
  });
}

// The pack this visit plays: ?pack=URL's, else the kept one, else none; a promise.
function brickfallChoosePack() {
  var url = new URLSearchParams(location.search.slice(0, 4096)).get('pack');
  if (url === null) {
    return brickfallKeptPack().catch(function() { return null; });
  }
  return Promise.resolve().then(function() {
    var address = new URL(url, location.href);
    if (address.origin !== location.origin) throw new Error('not on this site, so not played');
    return fetch(address, { credentials: 'same-origin' });
  }).then(function(response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    var length = Number(response.headers.get('Content-Length'));
    if (length > kPackLimits.zipBytes) throw new Error('larger than ' + (kPackLimits.zipBytes >> 20) + ' MB');
    return response.arrayBuffer();
  }).then(brickfallReadZip).then(function(files) {
    return brickfallMakePack(url.split('/').pop() || url, files);
  }).catch(function(error) {
    brickfallSayPackProblem(url, error);
    return null;
  });
}

// At the game's start: the pack's files over the default content, in a folder of their own.
// Letter case aside, a pack's file takes the place of the default one.
function brickfallLayPackOut(pack) {
  var folder = '/pack';
  function copy(from, to) {
    FS.mkdir(to);
    FS.readdir(from).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var stat = FS.stat(from + '/' + name);
      if (FS.isDir(stat.mode)) copy(from + '/' + name, to + '/' + name);
      else FS.writeFile(to + '/' + name, FS.readFile(from + '/' + name));
    });
  }
  function existing(dir, name) {
    return FS.readdir(dir).find(function(other) { return other.toLowerCase() === name.toLowerCase(); });
  }
  copy('/game', folder);
  Object.keys(pack.files).forEach(function(path) {
    var parts = path.split('/');
    var dir = folder;
    parts.slice(0, -1).forEach(function(part) {
      var found = existing(dir, part);
      if (found && !FS.isDir(FS.stat(dir + '/' + found).mode)) throw new Error(path + ': a file stands where its folder goes');
      if (!found) FS.mkdir(dir + '/' + part);
      dir += '/' + (found || part);
    });
    var name = parts[parts.length - 1];
    var old = existing(dir, name);
    if (old) FS.unlink(dir + '/' + old);
    FS.writeFile(dir + '/' + name, pack.files[path]);
  });
  return folder;
}

// The victory log of the game in play, under the game.
function brickfallShowVictories() {
  var shown = document.getElementById('victories');
  var name;
  try {
    name = FS.readdir(brickfallSavedFolder).find(function(file) { return file.toUpperCase() === 'PALMAR.BIN'; });
  } catch (error) {
    return;
  }
  var text = name ? new TextDecoder('windows-1252').decode(FS.readFile(brickfallSavedFolder + '/' + name)) : '';
  var dates = text.split(/\r?\n/).filter(function(line) { return line.startsWith('// '); }).map(function(line) {
    return line.slice(3);
  });
  var where = brickfallPackInPlay ? ' in ' + brickfallPackInPlay.name : '';
  shown.textContent = dates.length
    ? 'Victories' + where + ': ' + dates.length + '; the latest ' + dates.slice(-5).reverse().join(', ')
    : 'No victory yet' + where + '.';
}

document.addEventListener('dragover', function(event) {
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
});
document.addEventListener('drop', function(event) {
  event.preventDefault();
  brickfallTakeDrop(event.dataTransfer);
});
document.getElementById('open-pack').addEventListener('click', function() {
  document.getElementById('pack-file').click();
});
document.getElementById('pack-file').addEventListener('change', function(event) {
  var file = event.target.files[0];
  if (file) brickfallTakePack(file.name, file.arrayBuffer().then(brickfallReadZip));
});
document.getElementById('default-levels').addEventListener('click', function() {
  brickfallKeptPack(null).catch(function() {}).then(function() { location.assign(brickfallAddressWithoutPack()); });
});
