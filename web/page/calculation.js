// Calculation in a worker, so that the page never blocks. A new request while a run is going
// ends that worker and starts a fresh one; only the answer to the newest request is shown.
class CalculationRunner {
  constructor(workerUrl, onResult, onFailure) {
    this.workerUrl = workerUrl;
    this.onResult = onResult;
    this.onFailure = onFailure;
    this.worker = null;
    this.busy = false;
    this.newest = 0;
    this.spare = this.startWorker();
  }

  startWorker() {
    const worker = new Worker(this.workerUrl);
    worker.onmessage = (event) => this.received(event.data);
    // A worker that failed (its module aborted) takes no more requests: the next one goes to a
    // fresh worker.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      if (worker === this.spare) {
        this.spare = null;
        return;
      }
      if (worker === this.worker) {
        this.worker = null;
        this.busy = false;
      }
      this.onFailure(event.message || 'the calculation failed');
    };
    return worker;
  }

  // A worker that is ready to take a request: the idle one, or a fresh one after ending a run.
  // A spare worker is started ahead, so that stopping a run does not wait for a module to load.
  takeWorker() {
    if (this.worker && !this.busy) return this.worker;
    if (this.worker) this.worker.terminate();
    this.worker = this.spare || this.startWorker();
    this.spare = null;
    return this.worker;
  }

  calculate(text, options) {
    const id = ++this.newest;
    const worker = this.takeWorker();
    this.busy = true;
    this.requestedAt = performance.now();
    const bytes = encodeLatin1(text);
    worker.postMessage({ id, bytes, options: calculationOptions(options) }, [bytes.buffer]);
    if (!this.spare) setTimeout(() => { if (!this.spare) this.spare = this.startWorker(); }, 0);
    return id;
  }

  received(answer) {
    if (answer.id !== this.newest) return;
    this.busy = false;
    if (answer.failure !== undefined) {
      this.worker.terminate();
      this.worker = null;
      this.onFailure(answer.failure);
      return;
    }
    answer.elapsed = performance.now() - this.requestedAt;
    this.onResult(answer);
  }
}
