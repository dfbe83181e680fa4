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
      selected: [...document.querySelectorAll('#Form1 .option')].filter((option) => option.querySelector('input').checked).map((option) => option.id),
      enabled: inputs.filter((id) => !byId(id).disabled),
      values: Object.fromEntries(inputs.map((id) => [id, byId(id).value])),
      Text5: result('Text5'),
      Text6: result('Text6'),
      focus: this.controlOf(document.activeElement),
      message: {
        open: message.open,
        modal: message.matches(':modal'),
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
      const caption = document.createRange();
      caption.selectNodeContents(element);
      const text = caption.getBoundingClientRect();
      places[element.id] = {
        left: (rect.left - form.left) * scale,
        top: (rect.top - form.top) * scale,
        width: rect.width * scale,
        height: rect.height * scale,
        clipped: text.left < rect.left - 0.5 || text.right > rect.right + 0.5,
        names: element.htmlFor || null,
      };
    }
    return { scale, places };
  },

  // How large the window is drawn, and whether the page scrolls: the
  // window's box, OBLICZ's font size (laid out at the scale, not a picture
  // stretched), and whether the frames stand below the results.
  screen() {
    const rect = (id) => document.getElementById(id).getBoundingClientRect();
    const page = document.scrollingElement;
    const form = rect('Form1');
    return {
      window: [form.left, form.top, form.width, form.height],
      viewport: [page.clientWidth, page.clientHeight],
      scrolls: page.scrollWidth > page.clientWidth || page.scrollHeight > page.clientHeight,
      upright: rect('Frame1').top > rect('Text6').bottom,
      obliczFont: parseFloat(getComputedStyle(document.getElementById('Command4')).fontSize),
      smallestFont: Math.min(...[...document.querySelectorAll('#Form1 :is(.label, .box, .result, legend, .option, .button)')]
        .map((element) => parseFloat(getComputedStyle(element).fontSize))),
    };
  },

  // Where a finger misses: for each option, button and enabled box, the
  // points round its middle, 11.5 CSS px away each way (a 24 px square),
  // that land on another control or none. A tap on a box's label goes to
  // the box.
  missedTaps() {
    const missed = [];
    const targets = document.querySelectorAll('#Form1 .option, #Form1 .button, #Form1 .box:enabled');
    for (const target of targets) {
      const rect = target.getBoundingClientRect();
      const x = rect.left + rect.width / 2;
      const y = rect.top + rect.height / 2;
      for (const dx of [-11.5, 0, 11.5]) {
        for (const dy of [-11.5, 0, 11.5]) {
          const hit = document.elementFromPoint(x + dx, y + dy);
          const named = hit && hit.htmlFor ? document.getElementById(hit.htmlFor) : null;
          const control = hit && (named || hit.closest('.option, .button, .box'));
          if (control !== target) missed.push(`${target.id} ${dx},${dy}: ${hit ? this.controlOf(hit) : 'nothing'}`);
        }
      }
    }
    return missed;
  },

  // Captions not shown whole: each caption's text box (a frame's caption's
  // within its frame) against its control, and against every other control
  // it overlaps, by more than half a CSS px; up and down, by more than one,
  // as a font's box may take a little more than its text.
  cutCaptions() {
    const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
      inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1;
    const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
      Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
    const controls = [...document.querySelectorAll('#Form1 .label, #Form1 .box, #Form1 .result, #Form1 .frame, #Form1 .option, #Form1 .button')];
    const cut = [];
    for (const caption of document.querySelectorAll('#Form1 .label, #Form1 .option, #Form1 .button, #Form1 legend')) {
      const control = caption.matches('legend') ? caption.parentElement : caption;
      const range = document.createRange();
      range.selectNodeContents(caption);
      const text = range.getBoundingClientRect();
      const box = control.getBoundingClientRect();
      const where = `${caption.textContent} (${Math.round(text.left)}..${Math.round(text.right)}, ${Math.round(text.top)}..${Math.round(text.bottom)})`;
      if (!inside(text, box)) cut.push(`${where} outside ${control.id} (${Math.round(box.left)}..${Math.round(box.right)}, ${Math.round(box.top)}..${Math.round(box.bottom)})`);
      for (const other of controls) {
        if (other !== control && !other.contains(control) && overlap(text, other.getBoundingClientRect())) cut.push(`${where} over ${other.id}`);
      }
    }
    return cut;
  },

  // The whole text of a result shown at a tap, where it is and whether it
  // shows within the screen.
  wholeResult() {
    const whole = document.getElementById('Whole');
    const rect = whole.getBoundingClientRect();
    return {
      open: whole.matches(':popover-open'),
      text: whole.textContent,
      onScreen: rect.left >= 0 && rect.right <= document.documentElement.clientWidth + 0.5,
      middle: [rect.left + rect.width / 2, rect.top + rect.height / 2],
    };
  },

  // The middle of an element, in CSS px from the top left of the screen.
  middleOf(id) {
    const rect = document.getElementById(id).getBoundingClientRect();
    return [rect.left + rect.width / 2, rect.top + rect.height / 2];
  },

  // The reader's text spacing, as WCAG 1.4.12 asks a page to bear it.
  // A sheet made in the page, as the page's own policy lets no inline style in.
  spaceText() {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }');
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    return true;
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

  // The files of the page's build that it has loaded, each with the source
  // that served it where the worker's own routes chose one (in Chromium).
  buildFileSources() {
    return performance.getEntriesByType('resource').filter((entry) => new URL(entry.name).searchParams.has('v'))
      .map((entry) => [new URL(entry.name).pathname, entry.workerFinalSourceType]);
  },

  // What is wrong with the icons that the manifest and the page name, as the
  // page loads them: one missing of those a launcher asks for (192 and 512
  // px, a maskable one of 512, iOS's of 180), one that does not load or is
  // not of its declared size, or is blank; a maskable or iOS's one that is
  // not opaque; a maskable one with anything but the background outside its
  // safe zone, the central circle of 80 % of its width, which every
  // launcher's mask keeps.
  async iconFaults() {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    const touch = document.querySelector('link[rel="apple-touch-icon"]');
    const icons = manifest.icons.map((icon) => ({ ...icon, src: new URL(icon.src, link.href).href, purpose: icon.purpose ?? 'any' }));
    if (touch) icons.push({ src: touch.href, sizes: touch.getAttribute('sizes'), purpose: 'apple-touch-icon' });
    const faults = [['any', '192x192'], ['any', '512x512'], ['maskable', '512x512'], ['apple-touch-icon', '180x180']]
      .filter(([purpose, sizes]) => !icons.some((icon) => icon.purpose === purpose && icon.sizes === sizes))
      .map(([purpose, sizes]) => `no icon of ${sizes} for ${purpose}`);
    const background = manifest.background_color.match(/[0-9a-f]{2}/gi).map((hex) => parseInt(hex, 16));
    for (const icon of icons) {
      const name = `${new URL(icon.src).pathname} (${icon.purpose})`;
      const image = new Image();
      image.src = icon.src;
      if (!await image.decode().then(() => true, () => false)) {
        faults.push(`${name} does not load`);
        continue;
      }
      const { naturalWidth: width, naturalHeight: height } = image;
      if (icon.sizes !== 'any' && icon.sizes !== `${width}x${height}`) faults.push(`${name} is ${width}x${height}, declared ${icon.sizes}`);
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, width, height).data;
      let seeThrough = 0;
      let drawn = 0;
      let outsideSafeZone = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const at = 4 * (y * width + x);
          if (pixels[at + 3] < 255) ++seeThrough;
          if (pixels[at + 3] === 0 || background.every((value, i) => pixels[at + i] === value)) continue;
          ++drawn;
          if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width) ++outsideSafeZone;
        }
      }
      if (drawn === 0) faults.push(`${name} is blank`);
      if (['maskable', 'apple-touch-icon'].includes(icon.purpose) && seeThrough > 0) faults.push(`${name} has ${seeThrough} pixels not opaque`);
      if (icon.purpose === 'maskable' && outsideSafeZone > 0) faults.push(`${name} has ${outsideSafeZone} pixels drawn outside its safe zone`);
    }
    return faults;
  },

  // The title of the page as a frame within itself shows it, or null where
  // the browser refused to frame it (an error page, of no origin).
  async framedTitle() {
    const frame = document.createElement('iframe');
    const loaded = new Promise((resolve) => frame.addEventListener('load', resolve, { once: true }));
    frame.src = location.href;
    document.body.append(frame);
    await loaded;
    const title = frame.contentDocument ? frame.contentDocument.title : null;
    frame.remove();
    return title;
  },

  // The decimal separators that the page knows without asking Intl, against
  // Intl's. SOURCE is their table, built as a script; run on a blank page.
  // Every tag that the table answers is set against Intl: each two-letter
  // language alone and with every region (two letters, three digits), and
  // tags with a script, a variant or extensions, which it must leave to Intl.
  async separatorsAgainstIntl(source) {
    const script = document.createElement('script');
    script.textContent = source;
    document.head.append(script);
    const table = await window.DecimalSeparators();
    const letters = [...'abcdefghijklmnopqrstuvwxyz'];
    const pairs = letters.flatMap((first) => letters.map((second) => first + second));
    const regions = [...pairs.map((pair) => pair.toUpperCase()), ...Array.from({ length: 1000 }, (_, n) => String(n).padStart(3, '0'))];
    const tags = ['pl-Latn', 'pl-Latn-PL', 'pl-PL-u-nu-arab', 'en-u-nu-arab', 'ar-EG-u-nu-latn', 'de-CH-1996', 'sr-Latn-RS',
      'zh-Hant-TW', 'fil', 'fil-PH', 'PL-pl', 'En-Za'];
    const languages = pairs.filter((language) => table.knownDecimalSeparator(language) !== '');
    for (const language of languages) tags.push(language, ...regions.map((region) => `${language}-${region}`));
    const intl = (tag) => new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal').value;
    const disagreements = [];
    let answered = 0;
    for (const tag of tags) {
      const known = table.knownDecimalSeparator(tag);
      if (known === '') continue;
      ++answered;
      const asked = intl(tag);
      if (known !== asked) disagreements.push(`${tag}: ${known} in the table, ${asked} from Intl`);
    }
    return { languages: languages.length, answered, polish: table.knownDecimalSeparator('pl-PL'), disagreements };
  },

  // Every address the page itself has loaded.
  loaded() {
    return [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)];
  },

  // axe-core's violations, after a run that checked something: of every
  // rule it runs unless told, or of the rules named.
  async axe(rules) {
    const results = await window.axe.run(document, rules ? { runOnly: rules } : {});
    if (results.passes.length === 0) return ['axe-core checked nothing'];
    return results.violations.map((violation) => `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
  },
})
