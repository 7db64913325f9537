// The page in the archive's headless Chromium, as a phone shows it (390 x 844, touch): it loads,
// a finger plays level 0 with taps and drags until level 1 is reached, the progress is still
// there after a reload, a second tab of the game waits without touching the save until the first
// closes and then starts with its progress, and the screenshots (menu, mid-jump, the completed
// screen) are not blank.
// usage: node browser_test.js PAGE_URL SCREENSHOT_FOLDER
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const [url, shots] = process.argv.slice(2);
const WIDTH = 390, HEIGHT = 844;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(message) {
  console.error("browser test: " + message);
  process.exit(1);
}

// Distinct colours among a sample of the PNG's pixels (8-bit RGB or RGBA, not interlaced).
function distinctColours(png) {
  let at = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 7)
    for (let x = 0; x < width; x += 7) colours.add(rows[y].readUIntBE(x * channels, 3));
  return colours.size;
}

async function screenshot(page, name) {
  const file = path.join(shots, name + ".png");
  const png = Buffer.from(await page.screenshot({path: file}));
  const colours = distinctColours(png);
  if (colours < 20) fail(`${name}.png looks blank (${colours} colours)`);
  console.log(`browser test: ${file} (${colours} colours in the sample)`);
}

// Resolves after the page has drawn `count` more frames.
const afterFrames = (page, count) =>
  page.evaluate((count) => new Promise((resolve) => {
    const next = () => (--count > 0 ? requestAnimationFrame(next) : resolve());
    requestAnimationFrame(next);
  }), count);

const savedLevel = (page) =>
  page.evaluate(() => {
    const text = Module.saveText && Module.saveText();
    const match = text && /<level>(\d+)<\/level>/.exec(text);
    return match ? Number(match[1]) : -1;
  });

async function phonePage(browser) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => fail("the page threw: " + e.message));
  await page.setViewport({width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  return page;
}

const gameStarted = (page) =>
  page.waitForFunction(() => document.getElementById("loading").style.display === "none" &&
                             document.getElementById("frame-time").textContent !== "", {timeout: 60000});

async function openGame(page) {
  await page.goto(url, {waitUntil: "load"});
  await gameStarted(page);
}

// A finger's press, a drag down by a sixth of the screen (a full bend) and the release.
async function fling(page) {
  const x = WIDTH / 2, y = HEIGHT * 0.6;
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(x, y + (i * HEIGHT) / 6 / 8);
    await sleep(16);
  }
  await sleep(100);
  await page.touchscreen.touchEnd();
}

// Hands the page a file through its save menu's file field; resolves to what the page said.
async function handFile(page, name, text) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "beakball-import-"));
  fs.writeFileSync(path.join(folder, name), text);
  const said = new Promise((resolve) =>
    page.once("dialog", async (dialog) => {
      await dialog.accept();
      resolve(dialog.message());
    }));
  await (await page.$("#save-file")).uploadFile(path.join(folder, name));
  const answer = await Promise.race([said, sleep(20000).then(() => "(no answer)")]);
  fs.rmSync(folder, {recursive: true});
  return answer;
}

const saveAtLevel = async (page, level) =>
  (await page.evaluate(() => Module.saveText())).replace(/<level>\d+<\/level>/, `<level>${level}</level>`);

// The save menu's import: a save file (this one with another level) replaces the progress, and
// a file that is not a save changes nothing.
async function importsSaves(page) {
  const tries = [["not-a-save.dat", "hello", /nothing was changed/, -1],
                 ["poke.dat", await saveAtLevel(page, 7), /Save imported: level 8/, 7]];
  for (const [name, text, answer, level] of tries) {
    const before = await savedLevel(page);
    const said = await handFile(page, name, text);
    if (!answer.test(said)) fail(`importing ${name} said "${said}"`);
    const after = await savedLevel(page);
    if (after !== (level < 0 ? before : level)) fail(`after importing ${name} the save says level ${after}`);
    console.log(`browser test: importing ${name}: "${said}"`);
  }
}

// A second tab in the same browser finds the saves taken: it says so and neither reads nor
// writes them while the first is open, not even a save handed to it. Once the first closes, it
// starts with the progress the first one kept.
async function secondTabWaitsForTheFirst(browser, first) {
  const second = await phonePage(browser);
  await second.goto(url, {waitUntil: "load"});
  await second.waitForSelector("#elsewhere", {visible: true, timeout: 60000});
  await screenshot(second, "second-tab");
  if (await second.evaluate(() => document.body.classList.contains("running") || Module.saveText() !== null))
    fail("the second tab started or read the save while the first was open");
  const said = await handFile(second, "poke.dat", await saveAtLevel(first, 3));
  if (!/nothing was changed/.test(said)) fail(`the waiting tab, handed a save, said "${said}"`);
  const level = await savedLevel(first);
  // The first tab's last save is in IndexedDB before it closes.
  await first.waitForFunction(() => !Module.beakballStorage.busy);
  await first.close();
  await gameStarted(second);
  const found = await savedLevel(second);
  if (found !== level) fail(`the first tab left level ${level}; the second tab found ${found}`);
  console.log(`browser test: a second tab waited for the first, then found level ${found}`);
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.BEAKBALL_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  try {
    const page = await phonePage(browser);
    await openGame(page);
    await sleep(1000);
    await screenshot(page, "menu");

    // The game logs when the completed screen goes up; it is captured once its panel has popped
    // in (half a second of frames), before the last poke into the bonus column.
    let clearedSeen = false, completedTaken = false;
    const cleared = new Promise((resolve) =>
      page.on("console", (message) => {
        if (/level 0 cleared/.test(message.text())) resolve((clearedSeen = true));
      }));
    const completed = cleared.then(() => afterFrames(page, 30)).then(() => screenshot(page, "completed"));
    completed.then(() => (completedTaken = true));

    // The first fling starts the level; then, once a jump nears its top, a tap pokes the stick
    // into the column and the next fling launches again.
    await fling(page);
    await sleep(600);
    await screenshot(page, "mid-jump");
    const deadline = Date.now() + 240000;
    while ((await savedLevel(page)) < 1) {
      if (Date.now() > deadline) fail("level 1 was not reached in four minutes of play");
      // No finger between the completed screen going up and its capture.
      await (completedTaken ? sleep(1100) : Promise.race([sleep(1100), cleared]).then(() => clearedSeen && completed));
      await page.touchscreen.tap(WIDTH / 2, HEIGHT * 0.6);
      await sleep(40);
      await fling(page);
    }
    if (!clearedSeen) fail("level 1 was reached without the completed screen");
    await completed;
    console.log("browser test: level 1 reached; " + (await page.$eval("#frame-time", (e) => e.textContent)));

    await sleep(1500);
    await openGame(page);
    const level = await savedLevel(page);
    if (level < 1) fail(`after a reload the save says level ${level}`);
    console.log(`browser test: after a reload the save says level ${level}`);
    await importsSaves(page);
    await secondTabWaitsForTheFirst(browser, page);
  } finally {
    await browser.close();
  }
})().catch((e) => fail(e.stack || String(e)));
