// What the browser tests read off the page, the same in every browser: an
// object of functions, run in the page by each test's driver as
//   (SOURCE).name(arguments...)
// Each returns plain data (a promise of it, for the asynchronous ones).
({
  // The control a user would name for an element: an option's radio is its option.
  controlOf(element) {
    if (!element || element === document.body || element === document.documentElement) return null;
    if (element.type === 'radio') return element.parentElement.id;
    return element.id || element.tagName;
  },

  // Starts keeping, in the page, what it tells screen readers through its
  // live region, each telling once, and any breach of its security policy.
  watch() {
    window.kalkuronTold = [];
    window.kalkuronBreaches = [];
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) window.kalkuronTold.push(node.textContent);
      }
    }).observe(document.getElementById('Announcement'), { childList: true, subtree: true, characterData: true });
    document.addEventListener('securitypolicyviolation', (event) => window.kalkuronBreaches.push(event.blockedURI));
    return true;
  },

  // The window and its message box as the user meets them.
  state() {
    const byId = (id) => document.getElementById(id);
    const inputs = ['Text1', 'Text2', 'Text3', 'Text4'];
    const result = (id) => {
      const box = byId(id);
      const shown = box.querySelector('.shown');
      return {
        shown: shown.textContent,
        whole: box.querySelector('.whole').textContent,
        title: box.getAttribute('title'),
        // The text drawn, against the room inside the box's padding.
        textWidth: shown.getBoundingClientRect().width,
        room: box.clientWidth - parseFloat(getComputedStyle(box).paddingLeft) - parseFloat(getComputedStyle(box).paddingRight),
      };
    };
    const message = byId('Message');
    const text = byId('MessageText');
    // The lines the message shows: one box for each line of its text.
    const range = document.createRange();
    range.selectNodeContents(text);
    const lines = new Set([...range.getClientRects()].filter((rect) => rect.width > 0).map((rect) => Math.round(rect.top))).size;
    return {
      selected: ['Option1', 'Option2', 'Option3', 'Option4'].filter((id) => byId(id).querySelector('input').checked),
      enabled: inputs.filter((id) => !byId(id).disabled),
      values: Object.fromEntries(inputs.map((id) => [id, byId(id).value])),
      Text5: result('Text5'),
      Text6: result('Text6'),
      focus: this.controlOf(document.activeElement),
      message: {
        open: message.open,
        modal: message.matches(':modal'),
        role: message.getAttribute('role'),
        title: byId('MessageTitle').textContent,
        text: text.textContent,
        lines: message.open ? lines : 0,
        icon: byId('MessageIcon').className,
      },
      told: window.kalkuronTold ? window.kalkuronTold.slice() : null,
      breaches: window.kalkuronBreaches ? window.kalkuronBreaches.slice() : null,
      images: document.getElementsByTagName('img').length,
      elements: document.getElementsByTagName('*').length,
    };
  },

  // Why a result box's shown text does not read as the whole result, or
  // null where it does: every digit shown stands in its own decimal place,
  // "…" marks digits left out, and at least two digits show.
  misreading(shown, whole, separator) {
    const escaped = separator.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const pattern = new RegExp(`^(-?)(\\d+)(?:${escaped}(\\d+))?(…?)(?:E([+-]\\d+))?$`);
    const read = (text) => {
      const match = pattern.exec(text);
      if (!match) return null;
      const [, sign, integer, fraction = '', ellipsis, exponent = '0'] = match;
      const all = integer + fraction;
      const first = all.search(/[1-9]/);
      return {
        negative: sign === '-',
        digits: first < 0 ? '' : all.slice(first).replace(/0+$/, ''),
        place: first < 0 ? 0 : integer.length - first - 1 + Number(exponent),
        shortened: ellipsis !== '',
        count: all.length,
      };
    };
    const seen = read(shown);
    const meant = read(whole);
    if (!meant || meant.shortened) return `${whole} is no result`;
    if (!seen) return 'not a number';
    if (seen.negative !== meant.negative) return 'another sign';
    if (meant.digits && seen.place !== meant.place) return 'another magnitude';
    if (seen.shortened !== (shown !== whole)) return 'digits left out with no "…", or "…" for none';
    const prefix = meant.digits.startsWith(seen.digits);
    if (seen.shortened ? !prefix || seen.digits.length >= meant.digits.length : seen.digits !== meant.digits) {
      return 'digits that are not the result\'s';
    }
    if (seen.count < 2) return 'fewer than two digits shown';
    return null;
  },

  // Each control's place on the window, in the screen's pixels; and for a
  // label, whether its caption shows whole.
  places() {
    const form = document.getElementById('Form1').getBoundingClientRect();
    const scale = window.devicePixelRatio;
    const places = {};
    for (const element of document.querySelectorAll('#Form1 [id]')) {
      if (element.closest('#Message, #Announcement') || element.matches('.visually-hidden')) continue;
      const rect = element.getBoundingClientRect();
      places[element.id] = {
        left: (rect.left - form.left) * scale,
        top: (rect.top - form.top) * scale,
        width: rect.width * scale,
        height: rect.height * scale,
        clipped: element.scrollWidth > element.clientWidth,
        names: element.htmlFor || null,
      };
    }
    return { scale, places };
  },

  // Where the page keeps anything: cookies, storage, databases, caches.
  async kept() {
    const caches = {};
    for (const name of await window.caches.keys()) {
      const cache = await window.caches.open(name);
      caches[name] = (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    }
    return {
      cookie: document.cookie,
      localStorage: localStorage.length,
      sessionStorage: sessionStorage.length,
      databases: (await indexedDB.databases()).map((database) => database.name),
      caches,
      controlled: navigator.serviceWorker.controller !== null,
    };
  },

  // Once the worker has kept the site and controls the page.
  async keptForOffline() {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((wait) => setTimeout(wait, 50));
    return true;
  },

  // Every address the page itself has loaded.
  loaded() {
    return [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)];
  },

  // axe-core's violations, after a run that checked something.
  async axe() {
    const results = await window.axe.run(document);
    if (results.passes.length === 0) return ['axe-core checked nothing'];
    return results.violations.map((violation) => `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
  },
})
