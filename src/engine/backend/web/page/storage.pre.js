// Saves live in the browser's IndexedDB: the folder is mounted and filled before the game starts,
// and the backend copies it back after every saved file.
//
// One tab at a time keeps them, as one desktop game at a time keeps its data folder: two tabs
// would each write their own progress over the other's. The page takes the browser's lock on the
// saves before it reads them and holds it as long as it lives. A tab that finds the lock taken
// says so and waits, without reading or writing anything, until the other tab closes; then it
// reads the saves that tab left and starts.
Module["preRun"] = [].concat(Module["preRun"] || [], function mountSaves() {
  FS.mkdir("/beakball");
  FS.mount(IDBFS, {}, "/beakball");
  Module.beakballStorage = {busy: false, again: false};
  addRunDependency("beakball-saves");
  holdSaves(function readSaves() {
    FS.syncfs(true, function (error) {
      if (error) console.warn("beakball: saved progress could not be read from IndexedDB", error);
      removeRunDependency("beakball-saves");
    });
  });
});

function holdSaves(start) {
  var LOCK = "beakball-saves", forever = function () { return new Promise(function () {}); };
  if (!navigator.locks) {
    console.warn("beakball: this browser cannot keep a second tab of the game from overwriting the save; play in one tab");
    start();
    return;
  }
  navigator.locks.request(LOCK, {ifAvailable: true}, function (lock) {
    if (lock) {
      start();
      return forever();
    }
    document.body.classList.add("open-elsewhere");
    navigator.locks.request(LOCK, function () {
      document.body.classList.remove("open-elsewhere");
      start();
      return forever();
    });
  });
}
