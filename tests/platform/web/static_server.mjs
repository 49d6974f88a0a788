// A static server of one folder on a port of its own, as any web host would serve the page.
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.css': 'text/css', '.svg': 'image/svg+xml', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.zip': 'application/zip' };

export function serve(folder) {
  // Room for an address of a few megabytes, as browsers send them.
  const server = http.createServer({ maxHeaderSize: 4 << 20 }, async (request, response) => {
    const name = new URL(request.url, 'http://here').pathname.replace(/\/$/, '/index.html');
    try {
      const body = await readFile(path.join(folder, path.normalize(name)));
      response.writeHead(200, { 'Content-Type': kinds[path.extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    // Closed, it answers nothing more, not even on a connection kept open.
    const close = () => { server.close(); server.closeAllConnections?.(); };
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close });
  }));
}
