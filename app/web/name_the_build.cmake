cmake_minimum_required(VERSION 3.25)
# Names the build of the site in SITE by the hash of the files that make it:
# writes the page from PAGE with its program's files named by the build
# (a new build is never served in the old one's place, nor the old in the
# new's), and the offline worker from WORKER, its store named by the build.
set(built kalkuron.css kalkuron.js kalkuron.wasm kalkuron.webmanifest kalkuron.svg kalkuron-192.png kalkuron-512.png
    kalkuron-maskable.png kalkuron-apple-touch.png)
file(READ ${PAGE} page)
set(hashes "")
foreach(file IN LISTS built)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
string(SHA256 page_hash "${page}")
string(SHA256 build_hash "${hashes}${page_hash}")
string(SUBSTRING ${build_hash} 0 16 BUILD)
string(REPLACE "@BUILD@" "${BUILD}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
# The worker keeps what the page asks for, by the names it asks; not the PNG
# icons, which a browser fetches only to install the page, and then keeps.
set(KEPT "'./', 'index.html', 'kalkuron.css?v=${BUILD}', 'kalkuron.js?v=${BUILD}', 'kalkuron.wasm?v=${BUILD}'")
string(APPEND KEPT ", 'kalkuron.webmanifest', 'kalkuron.svg'")
configure_file(${WORKER} ${SITE}/kalkuron-offline.js @ONLY)

# The program's code as a script, for the page opened from disk, where the
# browser fetches no file but loads a script: its bytes in hexadecimal.
file(READ ${SITE}/kalkuron.wasm code HEX)
file(WRITE ${SITE}/kalkuron.wasm.js "Module.wasmCode = '${code}';\n")
