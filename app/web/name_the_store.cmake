# Writes the offline worker of the site in SITE from WORKER, its store named
# by the hash of the files it keeps, so that a new build never hides behind
# an old one's.
set(kept index.html kalkuron.css events.js kalkuron.js kalkuron.wasm kalkuron.webmanifest kalkuron.svg kalkuron-192.png
    kalkuron-512.png kalkuron-maskable.png kalkuron-apple-touch.png)
set(hashes "")
foreach(file IN LISTS kept)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
string(SHA256 site_hash "${hashes}")
string(SUBSTRING ${site_hash} 0 16 SITE_HASH)
configure_file(${WORKER} ${SITE}/kalkuron-offline.js @ONLY)
