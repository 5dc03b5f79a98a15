// The page's service worker: it keeps the page's files, so that a visit
// without a network (the page put on a phone's home screen) still runs.
// Each request goes to the network first, so a visitor online always has
// the page as served, and what comes back is kept for the next time
// offline.
'use strict';
var kept = 'gravdemo-@PROJECT_VERSION@';
var files = ['./', 'index.html', 'gravdemo.js', 'gravdemo.wasm', 'icon.png', 'icon-256.png',
             'favicon.ico', 'manifest.webmanifest'];

self.addEventListener('install', function(e) {
  e.waitUntil(caches.open(kept).then(function(cache) {
    return cache.addAll(files);
  }).then(function() {
    return self.skipWaiting();
  }));
});

// Another version's files go.
self.addEventListener('activate', function(e) {
  e.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) {
      return n !== kept;
    }).map(function(n) {
      return caches.delete(n);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(e) {
  var request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin)
    return;
  e.respondWith(fetch(request).then(function(response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(kept).then(function(cache) {
        return cache.put(request, copy);
      });
    }
    return response;
  }).catch(function() {
    return caches.match(request, { ignoreSearch: true }).then(function(copy) {
      return copy || Response.error();
    });
  }));
});
