// Reading a level pack's .zip in the browser. The zip is a stranger's: every size and offset is
// checked against the file before it is used, the inflated bytes are counted as they come, names
// must stay inside the pack, and what does not fit the limits below is refused in one line.
var kPackLimits = {
  zipBytes: 32 << 20,   // the .zip itself
  files: 512,           // files in the pack
  fileBytes: 8 << 20,   // one file, inflated
  totalBytes: 32 << 20, // all of them, inflated
  depth: 3,             // folders in a name, DATA.BIN's folder being the pack's own
};

// `name` ("data/LEVEL01.PCX") if it is a plain relative name of at most `depth` folders, each part
// made of the characters a DOS name may hold; else throws why it is refused.
function brickfallPackName(name, depth) {
  var parts = name.split('/');
  if (parts.length > depth + 1) throw new Error(name + ': too deep a folder');
  parts.forEach(function(part) {
    if (part === '' || part === '.' || part === '..' || !/^[A-Za-z0-9_!#$%&'()@^`{}~ .-]{1,64}$/.test(part))
      throw new Error('"' + name + '" is not a name inside the pack');
  });
  return parts.join('/');
}

// The CRC-32 of a zip entry, as its directory gives it.
var brickfallCrcTable = null;
function brickfallCrc32(bytes) {
  if (!brickfallCrcTable) {
    brickfallCrcTable = new Uint32Array(256);
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      brickfallCrcTable[n] = c >>> 0;
    }
  }
  var crc = 0xFFFFFFFF;
  for (var i = 0; i < bytes.length; ++i) crc = brickfallCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

// Inflates raw deflate data to exactly `size` bytes, never more.
function brickfallInflate(data, size) {
  var reader = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  var out = new Uint8Array(size);
  var length = 0;
  function next() {
    return reader.read().then(function(part) {
      if (part.done) {
        if (length !== size) throw new Error('inflates to ' + length + ' bytes, not the ' + size + ' its directory says');
        return out;
      }
      if (length + part.value.length > size) {
        reader.cancel();
        throw new Error('inflates to more than the ' + size + ' bytes its directory says');
      }
      out.set(part.value, length);
      length += part.value.length;
      return next();
    });
  }
  return next();
}

// The files of a .zip (an ArrayBuffer) as { name: Uint8Array }, folders left out; a promise.
function brickfallReadZip(buffer) {
  return Promise.resolve().then(function() {
    if (buffer.byteLength > kPackLimits.zipBytes) throw new Error('larger than ' + (kPackLimits.zipBytes >> 20) + ' MB');
    var bytes = new Uint8Array(buffer);
    var view = new DataView(buffer);
    var u16 = function(at) { return view.getUint16(at, true); };
    var u32 = function(at) { return view.getUint32(at, true); };
    // The end of central directory record: 22 bytes and a comment of up to 64 KB, at the end.
    var end = -1;
    for (var at = bytes.length - 22; at >= 0 && at >= bytes.length - 22 - 0xFFFF; --at) {
      if (u32(at) === 0x06054B50 && at + 22 + u16(at + 20) === bytes.length) {
        end = at;
        break;
      }
    }
    if (end < 0) throw new Error('not a .zip (no central directory)');
    var count = u16(end + 10);
    var directorySize = u32(end + 12);
    var directory = u32(end + 16);
    if (count === 0xFFFF || directory === 0xFFFFFFFF) throw new Error('a ZIP64 archive, which the page does not read');
    if (count > kPackLimits.files) throw new Error('more than ' + kPackLimits.files + ' files');
    if (directory + directorySize > end) throw new Error('its central directory is out of the file');
    var entries = [];
    var total = 0;
    var decoder = new TextDecoder('utf-8', { fatal: true });
    for (var i = 0, p = directory; i < count; ++i) {
      if (p + 46 > directory + directorySize || u32(p) !== 0x02014B50) throw new Error('its central directory is damaged');
      var flags = u16(p + 8);
      var method = u16(p + 10);
      var crc = u32(p + 16);
      var packed = u32(p + 20);
      var size = u32(p + 24);
      var nameLength = u16(p + 28);
      var skip = nameLength + u16(p + 30) + u16(p + 32);
      var local = u32(p + 42);
      if (p + 46 + skip > directory + directorySize) throw new Error('its central directory is damaged');
      var name;
      try {
        name = decoder.decode(bytes.subarray(p + 46, p + 46 + nameLength));
      } catch (error) {
        throw new Error('a name in it is not UTF-8');
      }
      p += 46 + skip;
      if (name.endsWith('/') || name.startsWith('__MACOSX/')) continue;
      if (flags & 1) throw new Error(name + ': encrypted');
      if (method !== 0 && method !== 8) throw new Error(name + ': packed by a method other than deflate');
      if (size > kPackLimits.fileBytes) throw new Error(name + ': larger than ' + (kPackLimits.fileBytes >> 20) + ' MB');
      total += size;
      if (total > kPackLimits.totalBytes) throw new Error('more than ' + (kPackLimits.totalBytes >> 20) + ' MB inflated');
      if (local + 30 > directory || u32(local) !== 0x04034B50) throw new Error(name + ': its local header is damaged');
      var start = local + 30 + u16(local + 26) + u16(local + 28);
      if (start + packed > directory) throw new Error(name + ': its data is out of the file');
      if (method === 0 && packed !== size) throw new Error(name + ': its sizes disagree');
      entries.push({ name: name, method: method, crc: crc, size: size, data: bytes.subarray(start, start + packed) });
    }
    return Promise.all(entries.map(function(entry) {
      var inflated = entry.method === 0 ? Promise.resolve(entry.data.slice()) : brickfallInflate(entry.data, entry.size);
      return inflated.then(function(data) {
        if (brickfallCrc32(data) !== entry.crc) throw new Error(entry.name + ': damaged (its CRC does not match)');
        return [entry.name, data];
      }, function(error) {
        throw new Error(entry.name + ': ' + (error.message || error));
      });
    })).then(function(pairs) {
      var files = {};
      pairs.forEach(function(pair) { files[pair[0]] = pair[1]; });
      return files;
    });
  });
}
