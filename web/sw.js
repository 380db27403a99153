// Offline play: every file of the page is kept in a cache. Online, the network answers first and
// refreshes the cache (so a new build is picked up at once); offline, the cache answers. The page
// registers it with the build it runs (sw.js?build=simd or plain), and only that build is kept:
// a device never downloads the one it cannot or does not use.
'use strict';
const BUILD = new URL(self.location.href).searchParams.get('build') === 'simd' ? 'simd' : 'plain';
const GAME = BUILD === 'simd' ? 'hexfront-simd' : 'hexfront';
const CACHE = `hexfront-v2-${BUILD}`;
const FILES = ['./', 'index.html', `${GAME}.js`, `${GAME}.wasm`, `${GAME}.data`, 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })));
});
