// The page's save menu: export the save file, or import one (picked or dropped on the page).
// The game checks an imported file before it replaces anything.
(function () {
  var SAVE = "/beakball/poke.dat", MAX_BYTES = 1 << 20;
  function $(id) { return document.getElementById(id); }
  function importFile(file) {
    if (!file) return;
    // Until the game runs, this tab may not hold the saves (storage.pre.js).
    if (!document.body.classList.contains("running")) { alert("The game has not started yet; nothing was changed."); return; }
    if (file.size > MAX_BYTES) { alert("That file is too large to be a save; nothing was changed."); return; }
    file.arrayBuffer().then(function (bytes) {
      FS.writeFile("/handed-file", new Uint8Array(bytes));
      alert(UTF8ToString(_bbImportHandedFile()));
    });
  }
  function saveBytes() {
    try { return FS.readFile(SAVE); } catch (e) { return null; }
  }
  // The save as text, for the page's own checks (the browser test reads the level from it).
  Module["saveText"] = function () { var b = saveBytes(); return b && new TextDecoder().decode(b); };
  function exportSave() {
    var bytes = saveBytes();
    if (!bytes) { alert("There is no save yet: play a level first."); return; }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/xml"}));
    link.download = "poke.dat";
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }
  $("menu-button").addEventListener("click", function () { $("menu").classList.toggle("open"); });
  $("export-save").addEventListener("click", function () { $("menu").classList.remove("open"); exportSave(); });
  $("import-save").addEventListener("click", function () { $("menu").classList.remove("open"); $("save-file").click(); });
  $("save-file").addEventListener("change", function (e) { importFile(e.target.files[0]); e.target.value = ""; });
  document.addEventListener("dragover", function (e) { e.preventDefault(); });
  document.addEventListener("drop", function (e) {
    e.preventDefault();
    importFile(e.dataTransfer.files[0]);
  });
})();
