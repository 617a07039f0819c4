// The offline worker: it keeps this version's files, so the game starts without a network after
// one visit. The page is asked of the network first (a new version shows as soon as it is
// served) and of the cache when there is no network; a file with a hash in its name never
// changes, so the cache answers for it. A new version's worker fetches its files, then takes
// over and drops the old version's.
const VERSION = {{VERSION}};
const FILES = {{FILES}};
const CACHE = `tarnwick-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tarnwick-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page of this worker's version, whose files are all here.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match('./'))
        .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE })
    .then((kept) => kept || fetch(request)));
});
